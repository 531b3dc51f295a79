/*
 * Checks the two-way link between transforms and physics bodies. A transform moved by a test must
 * carry its body along, while a pose that physics writes into a transform must not be mistaken for
 * such a move. The tests set up objects, step the engine at one physics step per frame, then
 * compare the transform with the body, including for bodies nested under scaled and rotated
 * parents and for objects switched off and on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"
#include "platform/physics/box_collider_2d.h"

namespace {

using namespace physics_test;
using platform::Vector2;
using rr::testing::HeadlessEngine;

TEST(PhysicsTransformSync, TransformSetByGameCodeTeleportsTheBodyKeepingItsVelocity) {
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& ball = MakeBall(headless, "Ball", {0.0f, 0.0f}, 0.5f);
    auto& body = *ball.GetComponent<platform::Rigidbody2D>();
    // Fifty steps each add -9.81 * 0.02 to the velocity, which gives the -9.81 expected below.
    headless.StepSeconds(1.0f);
    const float fallSpeed = body.Velocity().y;
    ASSERT_NEAR(fallSpeed, -9.81f, 0.05f);

    ball.GetTransform().SetPosition({10.0f, 20.0f});
    ball.GetTransform().SetRotation(45.0f);
    headless.StepFrames(1);
    EXPECT_NEAR(body.Position().x, 10.0f, 1e-4f);
    // The teleport frame also runs one step, and velocity is updated before position: the speed
    // goes from -9.81 to about -10.006, so the ball ends near 20 - 0.2 = 19.8.
    EXPECT_NEAR(body.Position().y, 20.0f + 0.02f * (fallSpeed - 9.81f * 0.02f), 1e-3f);
    EXPECT_NEAR(body.Rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, fallSpeed - 9.81f * 0.02f, 1e-3f);
}

// A spinning car body with a wheel two levels down (car > axle, scaled and turned > wheel), the wheel
// a body of its own: each body's pose lands in its own transform, the middle object follows the car.
TEST(PhysicsTransformSync, BodyPosesAreWrittenBackThroughTheHierarchy) {
    HeadlessEngine headless(CoreOnly());
    platform::PhysicsWorld::Current().SetGravity({0.0f, 0.0f});
    platform::GameObject& car = headless.CreateObject("Car");
    car.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& carBody = car.AddComponent<platform::Rigidbody2D>();
    car.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.6f});
    platform::GameObject& axle = car.CreateChild("Axle");
    // The z offsets matter although physics is flat: the write-back has to keep each object's
    // depth, 3 for the car and 3 + 0.25 for the wheel.
    axle.GetTransform().SetLocalPosition({0.5f, -1.0f, 0.25f});
    axle.GetTransform().SetLocalRotation(30.0f);
    axle.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    platform::GameObject& wheel = axle.CreateChild("Wheel");
    wheel.GetTransform().SetLocalPosition({0.0f, -1.0f});
    auto& wheelBody = wheel.AddComponent<platform::Rigidbody2D>();
    wheel.AddComponent<platform::CircleCollider2D>().SetRadius(0.2f);

    // Must be read before stepping, as the free-flight check at the end starts from it. The
    // wheel's local (0, -1) is scaled to (0, -1.5), turned by 30 degrees to (0.75, -1.3) and added
    // to the axle at (1.5, 1), giving about (2.25, -0.3).
    const Vector2 wheelStart = wheel.GetTransform().Position().XY();
    carBody.SetVelocity({3.0f, 1.0f});
    carBody.SetAngularVelocity(90.0f);
    wheelBody.SetVelocity({-2.0f, 0.5f});
    wheelBody.SetAngularVelocity(-360.0f);
    headless.StepSeconds(1.0f);

    const platform::Transform& carT = car.GetTransform();
    EXPECT_NEAR(carT.Position().x, carBody.Position().x, 1e-4f);
    EXPECT_NEAR(carT.Position().y, carBody.Position().y, 1e-4f);
    EXPECT_NEAR(carT.Rotation(), carBody.Rotation(), 1e-3f);
    EXPECT_NEAR(carBody.Rotation(), 90.0f, 0.5f);
    EXPECT_FLOAT_EQ(carT.Position().z, 3.0f);

    const platform::Transform& wheelT = wheel.GetTransform();
    // The wheel's parent has moved and turned with the car, so its local pose has to be worked out
    // against the axle's new world pose. Otherwise the car's motion would be added on top of the
    // wheel's own.
    EXPECT_NEAR(wheelT.Position().x, wheelBody.Position().x, 1e-4f);
    EXPECT_NEAR(wheelT.Position().y, wheelBody.Position().y, 1e-4f);
    EXPECT_NEAR(wheelT.Rotation(), wheelBody.Rotation(), 1e-3f);
    EXPECT_FLOAT_EQ(wheelT.Position().z, 3.25f);

    // The axle (no body) rode along with the car.
    const Vector2 axleWorld = carT.TransformPoint({0.5f, -1.0f});
    EXPECT_NEAR(axle.GetTransform().Position().x, axleWorld.x, 1e-4f);
    EXPECT_NEAR(axle.GetTransform().Position().y, axleWorld.y, 1e-4f);
    EXPECT_NEAR(axle.GetTransform().Rotation(), carBody.Rotation() + 30.0f, 1e-3f);

    // The writes were not taken for teleports: the bodies kept flying freely.
    EXPECT_NEAR(carBody.Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(wheelBody.Velocity().x, -2.0f, 1e-4f);
    EXPECT_NEAR(wheelBody.Position().x, wheelStart.x - 2.0f, 1e-3f);
    EXPECT_NEAR(wheelBody.Position().y, wheelStart.y + 0.5f, 1e-3f);
}

// Our own write-back must not look like game code moving things: a teleport wakes a body, so
// bodies taken for teleported would never fall asleep.
TEST(PhysicsTransformSync, RestingBodiesFallAsleepUnderTheirOwnWriteBack) {
    HeadlessEngine headless(CoreOnly());
    MakeGround(headless, Path(-10.0f, 10.0f, 1.0f, [](float) { return 0.0f; }));
    platform::GameObject& crate = headless.CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 0.5f});
    auto& crateBody = crate.AddComponent<platform::Rigidbody2D>();
    crate.AddComponent<platform::BoxCollider2D>();
    platform::GameObject& axle = crate.CreateChild("Axle");
    axle.GetTransform().SetLocalRotation(30.0f);
    axle.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    platform::GameObject& ball = axle.CreateChild("Ball");
    // A world position, set after the axle got its turn and scale, so the ball starts at height
    // 0.3 and, with its scaled radius, just touches the ground.
    ball.GetTransform().SetPosition({3.0f, 0.3f});
    auto& ballBody = ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>().SetRadius(0.2f);  // 0.3 under the axle's scale

    headless.StepSeconds(3.0f);
    EXPECT_FALSE(crateBody.IsAwake());
    EXPECT_FALSE(ballBody.IsAwake());
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.3f, 0.01f);
}

TEST(PhysicsTransformSync, ObjectSwitchedOffLeavesPhysicsAndComesBackAtItsTransformAtRest) {
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& ball = MakeBall(headless, "Ball", {0.0f, 0.0f}, 0.5f);
    auto& body = *ball.GetComponent<platform::Rigidbody2D>();
    body.SetMass(5.0f);
    headless.StepSeconds(0.5f);
    // Counting the bodies shows whether the object really left the simulation, which an unchanged
    // position alone would not prove.
    platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
    ASSERT_EQ(world.BodyCount(), 1u);

    ball.SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_FALSE(body.IsSimulated());
    headless.StepSeconds(0.5f);

    // Moved while it has no body in the world, so the new place can only reach physics when the
    // body returns.
    ball.GetTransform().SetPosition({4.0f, 4.0f});
    ball.SetActive(true);
    EXPECT_EQ(world.BodyCount(), 1u);
    // No frame is stepped between switching on and these checks: the body must be back at the
    // transform's position at once. Its falling speed of about -4.9 is dropped, while the mass set
    // at the start survives.
    EXPECT_NEAR(body.Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 4.0f, 1e-5f);
    EXPECT_EQ(body.Velocity(), (Vector2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(body.Mass(), 5.0f);
}

}  // namespace
