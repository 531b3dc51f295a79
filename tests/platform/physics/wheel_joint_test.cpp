/*
 * Checks wheel joints that hang wheels from a chassis: no collision between joined bodies, motor
 * speed, reconnection to another wheel, and suspension travel limited by a distance joint. Car
 * owns the engine and the chassis; a test adds a wheel, joins it at an anchor, may start the motor
 * with Drive, then steps the engine and reads the joint and the bodies. Most expected values can
 * be worked out by hand from mass, radius, torque and gravity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/distance_joint_2d.h"
#include "platform/physics/wheel_joint_2d.h"

namespace {

using namespace physics_test;
using platform::Vector2;
using rr::testing::HeadlessEngine;

constexpr float kWheelRadius = 0.35f;
constexpr float kWheelMass = 30.0f;            // kilograms
// About -1260.5 degrees per second; the negative sign means clockwise. The 2% tolerance used below
// is about 25 degrees per second.
constexpr float kDriveSpeed = -22.0f * 57.29578f;  // degrees per second (-22 rad/s)
constexpr float kDriveTorque = 15.0f;           // newton-metres

// A 2.0 x 0.6 chassis at (0, 2) carrying wheels, each a child object with its own body.
struct Car {
    // Has to stay the first member: members are initialised in declaration order, and the ones
    // below create their objects through this engine.
    HeadlessEngine headless{CoreOnly()};
    platform::GameObject& chassis = headless.CreateObject("Chassis");
    platform::Rigidbody2D& chassisBody = chassis.AddComponent<platform::Rigidbody2D>();
    ContactLog& chassisLog = chassis.AddComponent<ContactLog>();

    Car() {
        chassis.GetTransform().SetPosition({0.0f, 2.0f});
        chassis.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.6f});
    }

    // The position is relative to the chassis at (0, 2), so (-0.7, -0.7) puts the wheel at (-0.7,
    // 1.3) in the world.
    platform::GameObject& AddWheel(const char* name, Vector2 local) {
        platform::GameObject& wheel = chassis.CreateChild(name);
        wheel.GetTransform().SetLocalPosition(local);
        auto& body = wheel.AddComponent<platform::Rigidbody2D>();
        body.SetMass(kWheelMass);
        wheel.AddComponent<platform::CircleCollider2D>().SetRadius(kWheelRadius);
        return wheel;
    }

    // The joint component lives on the chassis and the anchor is in chassis coordinates. Callers
    // pass the wheel's own local position, so the suspension starts with no offset.
    platform::WheelJoint2D& Join(platform::GameObject& wheel, Vector2 anchor) {
        auto& joint = chassis.AddComponent<platform::WheelJoint2D>();
        joint.SetAnchor(anchor);
        joint.SetConnectedBody(wheel.GetComponent<platform::Rigidbody2D>());
        joint.SetSuspension({0.5f, 7.0f, 90.0f});
        return joint;
    }
};

void Drive(platform::WheelJoint2D& joint) {
    joint.SetMotor({kDriveSpeed, kDriveTorque});
    joint.SetUseMotor(true);
}

TEST(WheelJoint, JoinedBodiesNeverCollideEvenOverlapping) {
    Car car;
    // Without gravity, only a contact pushing the overlapping bodies apart could move them, so
    // staying still shows that there was none.
    platform::PhysicsWorld::Current().SetGravity({0.0f, 0.0f});
    platform::GameObject& wheel = car.AddWheel("Wheel", {-0.7f, -0.3f});  // half inside the chassis
    ContactLog& wheelLog = wheel.AddComponent<ContactLog>();
    platform::WheelJoint2D& joint = car.Join(wheel, {-0.7f, -0.3f});

    car.headless.StepSeconds(1.0f);
    EXPECT_TRUE(joint.IsBuilt());
    EXPECT_TRUE(wheelLog.heard.empty());
    EXPECT_TRUE(car.chassisLog.heard.empty());
    EXPECT_LT(car.chassisBody.Speed(), 1e-3f);
    EXPECT_NEAR(wheel.GetTransform().Position().x, -0.7f, 1e-3f);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 1.7f, 1e-3f);
}

TEST(WheelJoint, MotorReachesTheCommandedSpeed) {
    Car car;
    // A fixed chassis takes up the motor's reaction, so the joint speed and the wheel's own
    // angular velocity should be the same.
    car.chassisBody.SetBodyType(platform::RigidbodyType2D::Static);
    platform::GameObject& wheel = car.AddWheel("Wheel", {-0.7f, -0.7f});
    platform::WheelJoint2D& joint = car.Join(wheel, {-0.7f, -0.7f});
    Drive(joint);

    // Long enough to spin up: a disc of 30 kg and radius 0.35 has inertia 1.84, so 15 N m gives
    // about 8.2 rad/s² and 22 rad/s is reached after some 2.7 s.
    car.headless.StepSeconds(4.0f);
    EXPECT_NEAR(joint.JointSpeed(), kDriveSpeed, 0.02f * std::abs(kDriveSpeed));
    EXPECT_NEAR(wheel.GetComponent<platform::Rigidbody2D>()->AngularVelocity(), kDriveSpeed,
                0.02f * std::abs(kDriveSpeed));

    // Motor off: the wheel keeps spinning (no brake), no longer held at the speed.
    joint.SetUseMotor(false);
    // If the motor were still on, this torque would stop the wheel in about 0.04 s, so a wheel
    // still spinning after half a second shows that the switch is obeyed.
    joint.SetMotor({0.0f, 1000.0f});
    car.headless.StepSeconds(0.5f);
    EXPECT_NEAR(joint.JointSpeed(), kDriveSpeed, 0.02f * std::abs(kDriveSpeed));
}

TEST(WheelJoint, ReconnectingReleasesTheOldWheelAndDrivesTheNewOne) {
    Car car;
    car.chassisBody.SetBodyType(platform::RigidbodyType2D::Static);
    platform::GameObject& oldWheel = car.AddWheel("Old", {-0.7f, -0.7f});
    platform::GameObject& newWheel = car.AddWheel("New", {0.7f, -0.7f});
    // Nothing holds this wheel during the first four seconds, so without this it would fall away
    // before it is joined.
    newWheel.GetComponent<platform::Rigidbody2D>()->SetGravityScale(0.0f);
    platform::WheelJoint2D& joint = car.Join(oldWheel, {-0.7f, -0.7f});
    Drive(joint);
    car.headless.StepSeconds(4.0f);
    ASSERT_NEAR(joint.JointSpeed(), kDriveSpeed, 0.02f * std::abs(kDriveSpeed));
    const float oldSpin = oldWheel.GetComponent<platform::Rigidbody2D>()->AngularVelocity();

    // Anchor and body change together with no step between them, so the simulation never runs with
    // the new anchor and the old wheel.
    joint.SetAnchor({0.7f, -0.7f});
    joint.SetConnectedBody(newWheel.GetComponent<platform::Rigidbody2D>());
    car.headless.StepSeconds(4.0f);
    EXPECT_NEAR(joint.JointSpeed(), kDriveSpeed, 0.02f * std::abs(kDriveSpeed));
    EXPECT_NEAR(newWheel.GetComponent<platform::Rigidbody2D>()->AngularVelocity(), kDriveSpeed,
                0.02f * std::abs(kDriveSpeed));
    EXPECT_NEAR(newWheel.GetTransform().Position().y, 1.3f, 0.01f);  // held at its anchor
    // Four seconds of free fall cover about 78 units, far past this bound.
    EXPECT_LT(oldWheel.GetTransform().Position().y, -10.0f);         // released: it fell
    EXPECT_NEAR(oldWheel.GetComponent<platform::Rigidbody2D>()->AngularVelocity(), oldSpin, 1.0f);  // undriven
}

// A soft spring (1 Hz) would let the wheel sag 0.25 below its anchor; the rope stops it at 0.1.
// Pulled upwards instead, the spring compresses freely (the rope goes slack) and the translation
// turns positive.
TEST(WheelJoint, DistanceJointLimitsDroopButLetsTheSpringCompress) {
    Car car;
    car.chassisBody.SetBodyType(platform::RigidbodyType2D::Static);
    platform::GameObject& wheel = car.AddWheel("Wheel", {0.0f, -0.9f});
    platform::WheelJoint2D& joint = car.Join(wheel, {0.0f, -0.9f});
    // At 1 Hz the sag is g / (2 * pi)², or 9.81 / 39.5 = 0.25, whatever the wheel's mass.
    joint.SetSuspension({1.0f, 1.0f, 90.0f});
    auto& rope = car.chassis.AddComponent<platform::DistanceJoint2D>();
    rope.SetConnectedBody(wheel.GetComponent<platform::Rigidbody2D>());
    // The wheel starts 0.9 from the chassis centre, which leaves 0.1 of droop before the rope is
    // taut.
    rope.SetDistance(1.0f);

    car.headless.StepSeconds(3.0f);
    EXPECT_NEAR(rope.CurrentDistance(), 1.0f, 0.01f);
    EXPECT_NEAR(joint.JointTranslation(), -0.1f, 0.01f);

    platform::PhysicsWorld::Current().SetGravity({0.0f, 9.81f});
    // The wheel may have fallen asleep hanging on the rope, and a sleeping body would not respond
    // to the new gravity.
    wheel.GetComponent<platform::Rigidbody2D>()->WakeUp();
    car.headless.StepSeconds(3.0f);
    EXPECT_NEAR(joint.JointTranslation(), 0.25f, 0.02f);
    // The starting 0.9 less 0.25 of compression.
    EXPECT_NEAR(rope.CurrentDistance(), 0.65f, 0.02f);
}

}  // namespace
