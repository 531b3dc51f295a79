/*
 * Steps a headless car in 0.02 s frames and checks what it works out per frame: engine rpm,
 * distance, fuel and the events that report them. The tests steer it through two statics,
 * GameplayController::State and InputController::Horizontal, then read the car's getters or count
 * event calls. The fixture starts in Menu, so a test that needs fuel or distance to change sets
 * Play itself. The last test assembles a bare car by hand instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "car_fixture.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/render/particle_emitter.h"
#include "session/gameplay_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/engine_upgrade_controller.h"
#include "vehicle/fuel_upgrade_controller.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

using testing::CarFixture;

class CarFrame : public CarFixture {};

TEST_F(CarFrame, TheEngineModelSmoothsTowardsTheTachometerTarget) {
    CarController* car = MakeCar({"TestCar_Fuel_1"});
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    Headless().StepFrames(20);
    EXPECT_FLOAT_EQ(car->Rpm(), 600.0f);  // no pedal: idle, whatever the wheels do

    InputController::Horizontal = 1.0f;
    for (int frame = 0; frame < 40; ++frame) {
        // Read before the step, because the new rpm is computed from the previous frame's value.
        const float before = car->Rpm();
        Headless().StepFrames(1);
        // The target this frame: twice the driven wheel's speed in degrees per second, scaled by 500 / 300.
        const float target = 2.0f * std::fabs(car->WheelsJoints()[0]->JointSpeed()) * (500.0f / 300.0f);
        ASSERT_NEAR(car->TachometerTarget(), target, 1e-2f);
        // Each frame closes 2 × 0.02 = 4 % of the gap to the target, which is floored at the idle
        // 600. From 600 towards 1600 the first step gives 640.
        const float expected = before + (std::max(target, 600.0f) - before) * (2.0f * kStep);
        ASSERT_NEAR(car->Rpm(), expected, 1e-2f) << frame;
        const platform::ParticleEmitter& exhaust = *car->ExhaustParticles();
        // The rate has a floor of 25, which rpm / 80 passes only above 2000 rpm. The start speed
        // has no floor: at idle it is 600 / 2000 = 0.3.
        ASSERT_FLOAT_EQ(exhaust.RateOverTime(), std::max(25.0f, car->Rpm() / 80.0f));
        ASSERT_FLOAT_EQ(exhaust.StartSpeed(), car->Rpm() / 2000.0f);
    }
    EXPECT_GT(car->Rpm(), 1500.0f);

    // A rolling car with the pedal released settles back at idle.
    InputController::Horizontal = 0.0f;
    // Six seconds cover both the wheel slowing until its target is below idle and the decay after
    // that, where 100 frames shrink a gap of 1000 rpm to about 17.
    Headless().StepFrames(300);
    EXPECT_NEAR(car->Rpm(), 600.0f, 1.0f);
}

TEST_F(CarFrame, DistanceCountsWholeMetresFromTheStartAndNeverFalls) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    Headless().StepFrames(1);
    std::vector<int> reports;
    car->OnDistanceChanged.Subscribe([&](int metres) { reports.push_back(metres); });
    struct Case { float x; int distance; };
    // SetTestMode moves the car but not the origin, so the distance counts from x = 0.
    for (const Case c : {Case{7.19f, 9}, Case{7.21f, 10}, Case{-5.0f, 10}, Case{7.0f, 10}, Case{14.41f, 20}}) {
        car->SetTestMode({c.x, 0.9f, 0.0f});
        Headless().StepFrames(1);
        // The cases fit one metre per 0.72 units, rounded down: 7.19 / 0.72 = 9.99 gives 9 and
        // 7.21 / 0.72 = 10.01 gives 10.
        EXPECT_EQ(car->Distance(), c.distance) << c.x;
    }
    // Going back to -5 and 7.0 sends no report, since the distance stays at its highest value.
    EXPECT_EQ(reports, (std::vector<int>{9, 10, 20}));

    // SetPosition moves the origin.
    car->SetPosition({50.0f, 0.9f, 0.0f});
    Headless().StepFrames(1);
    // The car stands on its new origin, yet the 20 metres already reached are kept.
    EXPECT_EQ(car->Distance(), 20);
}

TEST_F(CarFrame, FuelBurnsEveryFrameOfPlayAndIsReportedEveryFrame) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    Headless().StepFrames(1);
    std::vector<float> reports;
    car->OnFuelChanged.Subscribe([&](float fuel) { reports.push_back(fuel); });

    Headless().StepFrames(5);  // Menu: nothing burns
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(car->FuelLevel(), 10.0f);

    GameplayController::State = GameplayState::Play;  // no pedal pressed: it burns anyway
    Headless().StepFrames(10);
    ASSERT_EQ(reports.size(), 10u);
    // Two units burn per second: 10 frames × 2 × 0.02 = 0.4, which leaves 9.6.
    EXPECT_NEAR(car->FuelLevel(), 10.0f - 10 * 2.0f * kStep, 1e-4f);

    car->SetFuelLevel(0.05f);
    // SetFuelLevel() reports as well, so the list is cleared after it.
    reports.clear();
    Headless().StepFrames(4);
    ASSERT_EQ(reports.size(), 4u);
    // One frame burns 0.04, so 0.05 leaves 0.01. The next frame stops at 0 instead of reaching
    // -0.03.
    EXPECT_NEAR(reports[0], 0.01f, 1e-5f);
    EXPECT_EQ(reports[1], 0.0f);
    EXPECT_EQ(reports[3], 0.0f);  // an empty tank goes on reporting 0

    car->SetFuelLevel(2.0f);
    car->SetFuelLevel(2.0f);
    EXPECT_EQ(reports.size(), 6u);  // the same level written twice is reported twice
}

TEST_F(CarFrame, WithoutACameraThereIsNoPerFrameWork) {
    CarController* car = MakeCar({}, {}, false);
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Play;
    int rpmReports = 0;
    car->OnRpmChanged.Subscribe([&](float) { ++rpmReports; });
    Headless().StepFrames(10);
    EXPECT_EQ(rpmReports, 0);
    EXPECT_FLOAT_EQ(car->FuelLevel(), 10.0f);
}

TEST_F(CarFrame, OutsidePlayTheRpmStillFollowsButNothingIsMeasured) {
    CarController* car = MakeCar();
    ASSERT_NE(car, nullptr);
    GameplayController::State = GameplayState::Finised;
    int rpmReports = 0;
    car->OnRpmChanged.Subscribe([&](float) { ++rpmReports; });
    car->SetTestMode({30.0f, 0.9f, 0.0f});
    Headless().StepFrames(10);
    EXPECT_EQ(rpmReports, 10);
    // In Play, 30 units would count as 41 metres.
    EXPECT_EQ(car->Distance(), 0);
    EXPECT_FLOAT_EQ(car->FuelLevel(), 10.0f);
}

// A car with no driven axle (its template breaks the rules): the tachometer idles instead of
// dividing by zero.
TEST(CarTachometer, WithNoDrivenAxleTheTargetIsIdle) {
    testing::DriveScope scope(GameplayState::Play);
    testing::HeadlessEngine headless(testing::LogicOnly());
    testing::StoreOwnedUpgrades(headless, "Bare", {});
    platform::GameObject& root = headless.CreateObject("Bare");
    // This test builds no ground, so gravity is off to keep the body from falling.
    root.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
    CarControllerDef def;
    def.Id = "Bare";
    auto& engine = root.CreateChild("Bare_Engine_0").AddComponent<EngineUpgradeController>();
    engine.MaxWheelRPM = 300.0f;
    def.EngineUpgrades = {&engine};
    auto& tank = root.CreateChild("Bare_Fuel_0").AddComponent<FuelUpgradeController>();
    def.FuelUpgrades = {&tank};
    auto& car = root.AddComponent<CarController>(std::move(def));
    car.SetCamera(&testing::CreateFollowCamera(headless, false));
    InputController::Horizontal = 1.0f;
    headless.StepFrames(30);
    EXPECT_TRUE(car.ActiveWheelsJoints().empty());
    EXPECT_FLOAT_EQ(car.TachometerTarget(), 600.0f);
    EXPECT_FLOAT_EQ(car.Rpm(), 600.0f);
}

}  // namespace
}  // namespace rr
