/*
 * Checks how the pedal, the game state and the fuel level turn into wheel motor settings, and how
 * the pedal turns a car in the air. The CarDrive tests put a fixture car on its wheels, write the
 * static GameplayController::State and InputController::Horizontal, step frames and read the
 * joints back. The air control tests use FloatingCar instead, a body without wheels or gravity, so
 * that one step's turn can be calculated exactly. Both inputs are global, so they have to be set
 * before the frame that is meant to see them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "car_fixture.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "session/gameplay_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/engine_upgrade_controller.h"
#include "vehicle/fuel_upgrade_controller.h"
#include "vehicle/input_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {
namespace {

using testing::CarFixture;

// Revolutions per minute become degrees per second, and forward is negative: 300 rpm gives −1800.
// Reverse is a fixed 60 rpm the other way, +360.
constexpr float kForward = 300.0f / 60.0f * -360.0f;  // stock engine, degrees per second
constexpr float kReverse = 60.0f / 60.0f * 360.0f;
// The product is 300. The front axle of the test car is undriven and is expected to get 0 instead,
// while the brake torque is the same on both axles.
constexpr float kRearTorque = 100.0f * 2.0f * 1.0f * 1.5f;
constexpr float kBrakeTorque = 77.0f;

// Speed and torque are compared even when the motor is expected to be off, because switching it
// off leaves its last settings in place.
void ExpectMotor(const platform::WheelJoint2D& joint, float speed, float torque, bool on, const char* what) {
    EXPECT_FLOAT_EQ(joint.Motor().MotorSpeed, speed) << what;
    EXPECT_FLOAT_EQ(joint.Motor().MaxMotorTorque, torque) << what;
    EXPECT_EQ(joint.UseMotor(), on) << what;
}

// The wheels are separate bodies tied to the car by joints. If only the body were given the
// velocity, the standing wheels would drag on it and the next step would start from a different
// speed.
void SetAllVelocities(CarController& car, platform::Vector2 velocity) {
    car.Body()->SetVelocity(velocity);
    for (platform::Rigidbody2D* wheel : car.CurrentWheels()->GetWheels()) wheel->SetVelocity(velocity);
}

class CarDrive : public CarFixture {};

TEST_F(CarDrive, GasDrivesEveryJointAtTopSpeedAndAnUndrivenAxleRollsFree) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    InputController::Horizontal = 1.0f;
    Headless().StepFrames(1);
    ExpectMotor(*car->WheelsJoints()[0], kForward, kRearTorque, true, "rear");
    // A motor that is on with a torque limit of 0 has a target speed but no force to reach it, so
    // the axle turns freely.
    ExpectMotor(*car->WheelsJoints()[1], kForward, 0.0f, true, "front");
    Headless().StepFrames(100);
    EXPECT_GT(car->Body()->Velocity().x, 2.0f);
}

TEST_F(CarDrive, BrakePedalBrakesAboveTheThresholdThenLatchesIntoReverse) {
    CarController* car = MakeCar({"TestCar_Fuel_1"});  // 10 s of fuel
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    InputController::Horizontal = 1.0f;
    Headless().StepFrames(80);
    // The car has to be well above the threshold of 1 here, or the first press of the brake would
    // go straight into reverse and the braking phase would never be seen.
    ASSERT_GT(car->Velocity(), 2.0f);

    InputController::Horizontal = -1.0f;
    Headless().StepFrames(1);
    EXPECT_FALSE(car->IsReversing());
    ExpectMotor(*car->WheelsJoints()[0], 0.0f, kBrakeTorque, true, "rear braking");
    ExpectMotor(*car->WheelsJoints()[1], 0.0f, kBrakeTorque, true, "front braking");

    float speedBeforeLatch = 0.0f;
    // The predicate keeps the speed of the last step before the latch closes. The 0.2 allowed
    // above the threshold covers what the brakes can take off within that one step.
    ASSERT_TRUE(Headless().StepUntil([&] {
        if (car->IsReversing()) return true;
        speedBeforeLatch = car->Velocity();
        return false;
    }));
    EXPECT_LE(speedBeforeLatch, 1.0f + 0.2f);  // the latch closed at the threshold, not well above it
    ExpectMotor(*car->WheelsJoints()[0], kReverse, kRearTorque, true, "rear reversing");
    ExpectMotor(*car->WheelsJoints()[1], kReverse, 0.0f, true, "front reversing");

    // Faster than the threshold again, backwards: the reverse holds while the pedal stays down.
    Headless().StepFrames(100);
    // The car is moving backwards, yet Velocity() is expected to be positive: it gives the speed
    // without its direction.
    EXPECT_GT(car->Velocity(), 1.0f);
    EXPECT_TRUE(car->IsReversing());

    // Releasing ends it; the motors switch off and keep their last settings.
    InputController::Horizontal = 0.0f;
    Headless().StepFrames(1);
    EXPECT_FALSE(car->IsReversing());
    ExpectMotor(*car->WheelsJoints()[0], kReverse, kRearTorque, false, "rear released");
    ExpectMotor(*car->WheelsJoints()[1], kReverse, 0.0f, false, "front released");
}

TEST_F(CarDrive, RollingBackwardsTurnsTheBrakeIntoReverseAtAnySpeed) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    Headless().StepFrames(30);
    // Five units per second is far above the braking threshold, so only the direction of travel
    // can explain the reverse. The half-pressed pedal still gets full reverse speed and torque,
    // since the motor settings don't scale with it.
    SetAllVelocities(*car, {-5.0f, 0.0f});
    InputController::Horizontal = -0.5f;
    Headless().StepFrames(1);
    EXPECT_TRUE(car->IsReversing());
    ExpectMotor(*car->WheelsJoints()[0], kReverse, kRearTorque, true, "rear");
}

TEST_F(CarDrive, OutsidePlayMenuAndPausedLeaveTheMotorsAloneAndFinisedSwitchesThemOff) {
    struct Case { GameplayState state; bool motorOnAfter; };
    for (const Case c : {Case{GameplayState::Menu, true}, Case{GameplayState::Paused, true},
                         Case{GameplayState::Finised, false}}) {
        CarController* car = MakeCar();
        ASSERT_NE(car, nullptr);
        GameplayController::State = c.state;
        InputController::Horizontal = 1.0f;
        Headless().StepFrames(1);
        platform::WheelJoint2D& rear = *car->WheelsJoints()[0];
        // These marker values match none of the speeds or torques the car sets itself, so any
        // write by the car in the next three frames would show. In the Finised state the values
        // must survive too, and only the switch goes off.
        rear.SetMotor({.MotorSpeed = 123.0f, .MaxMotorTorque = 45.0f});
        rear.SetUseMotor(true);
        Headless().StepFrames(3);
        ExpectMotor(rear, 123.0f, 45.0f, c.motorOnAfter, ("state " + std::to_string(static_cast<int>(c.state))).c_str());
        if (c.state == GameplayState::Finised) {
            rear.SetUseMotor(true);  // switched on again by someone else: off at the next step
            Headless().StepFrames(1);
            EXPECT_FALSE(rear.UseMotor());
        }
    }
}

TEST_F(CarDrive, EmptyTankCutsTheDriveWhileTheTachometerStillReadsThePedal) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    Headless().StepFrames(10);
    // Emptied after ten frames of play, so the car is already set up and its engine speed has had
    // time to settle before the drive is cut.
    car->SetFuelLevel(0.0f);
    InputController::Horizontal = 1.0f;
    Headless().StepFrames(1);
    EXPECT_FALSE(car->WheelsJoints()[0]->UseMotor());
    EXPECT_FALSE(car->WheelsJoints()[1]->UseMotor());
    // The wheels stand still, so the pedal's reading is 0 rather than the idle 600.
    EXPECT_NEAR(car->TachometerTarget(), 0.0f, 5.0f);
    const float rpm = car->Rpm();
    Headless().StepFrames(1);
    // One step closes 2 × kStep of the gap to the target. With a target of 0, rpm × (1 − 2 ×
    // kStep) is left; an idle target of 600 would leave 1200 × kStep more.
    EXPECT_NEAR(car->Rpm(), rpm * (1.0f - 2.0f * kStep), 1e-2f);  // falls towards 0, not idle
}

// A bare body in empty space with `joints` wheel joints and no wheels: always in the air.
struct FloatingCar {
    explicit FloatingCar(int joints) : headless(Options()) {
        platform::GameObject& root = headless.CreateObject("Floater");
        body = &root.AddComponent<platform::Rigidbody2D>();
        // Without gravity or contacts nothing but the pedal can turn the body, and the mass of 100
        // goes straight into the expected torque.
        body->SetGravityScale(0.0f);
        body->SetMass(100.0f);
        auto& shape = root.AddComponent<platform::BoxCollider2D>();
        shape.SetSize({2.0f, 0.6f});
        CarControllerDef def;
        def.Id = "Floater";
        // The joints connect no wheels; they are there for their number, because the turning
        // torque is applied once for each joint. The definition must be complete before it is
        // moved into the controller below.
        for (int i = 0; i < joints; ++i) def.WheelsJoints.push_back(&root.AddComponent<platform::WheelJoint2D>());
        auto& tank = root.CreateChild("Floater_Fuel_0").AddComponent<FuelUpgradeController>();
        def.FuelUpgrades = {&tank};
        auto& engine = root.CreateChild("Floater_Engine_0").AddComponent<EngineUpgradeController>();
        engine.MaxWheelRPM = 300.0f;
        def.EngineUpgrades = {&engine};
        car = &root.AddComponent<CarController>(std::move(def));
        // Stored before any frame is stepped, since the car's set-up runs in the first one.
        testing::StoreOwnedUpgrades(headless, "Floater", {});
    }
    static testing::HeadlessOptions Options() {
        testing::HeadlessOptions options = testing::LogicOnly();
        // The expected turn is calculated for 0.02 s, so a single frame has to cover exactly that
        // time.
        options.frameTime = 0.02f;
        return options;
    }
    // The engine owns the body and the car; the two pointers below are borrowed and valid only as
    // long as it lives.
    testing::HeadlessEngine headless;
    platform::Rigidbody2D* body = nullptr;
    CarController* car = nullptr;
};

TEST(CarAirControl, TurnsTheBodyByMassTimesPedalTimesOnePointFourOncePerJoint) {
    testing::DriveScope scope(GameplayState::Play);
    struct Case { int joints; float pedal; };
    for (const Case c : {Case{1, 1.0f}, Case{2, 1.0f}, Case{2, -0.5f}, Case{2, 0.0f}}) {
        FloatingCar floater(c.joints);
        InputController::Horizontal = 0.0f;
        floater.headless.StepFrames(1);  // set-up and a first step with no pedal
        // The result is compared with the effect of one step alone, so the body must not be
        // turning yet.
        ASSERT_FLOAT_EQ(floater.body->AngularVelocity(), 0.0f);
        InputController::Horizontal = c.pedal;
        floater.headless.StepFrames(1);
        const float torque = static_cast<float>(c.joints) * 100.0f * c.pedal * 1.4f;
        // Torque over inertia is the angular acceleration in radians; one step of 0.02 s and the
        // conversion make it degrees per second. Two joints at pedal −0.5 give a torque of 2 × 100
        // × −0.5 × 1.4 = −140.
        const float expected = torque / floater.body->Inertia() * 0.02f * platform::kRadiansToDegrees;
        // The fixed 1e-4 keeps the tolerance above zero in the case without pedal, where the
        // relative part vanishes.
        EXPECT_NEAR(floater.body->AngularVelocity(), expected, std::fabs(expected) * 1e-3f + 1e-4f)
            << c.joints << " joints, pedal " << c.pedal;
    }
}

TEST(CarAirControl, AnEmptyTankGivesNoAirControl) {
    testing::DriveScope scope(GameplayState::Play);
    FloatingCar floater(2);
    // The set-up runs in this frame, so the tank is emptied only after it. With fuel, the full
    // pedal would apply a torque of 280 and the body would be turning.
    floater.headless.StepFrames(1);
    floater.car->SetFuelLevel(0.0f);
    InputController::Horizontal = 1.0f;
    floater.headless.StepFrames(5);
    EXPECT_FLOAT_EQ(floater.body->AngularVelocity(), 0.0f);
}

}  // namespace
}  // namespace rr
