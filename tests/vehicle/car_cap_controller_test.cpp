#include <gtest/gtest.h>

#include <cmath>

#include "car_test_world.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"
#include "vehicle/car_cap_controller.h"
#include "vehicle/car_controller.h"

namespace rr {
namespace {

// A floating car body with a roof trigger at the origin, and rocks to push into it or pull out.
class RoofWatch : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StoreOwnedUpgrades(_headless, "Roofed", {});
        platform::GameObject& root = _headless.CreateObject("Roofed");
        auto& body = root.AddComponent<platform::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetMass(50.0f);
        CarControllerDef def;
        def.Id = "Roofed";
        _car = &root.AddComponent<CarController>(std::move(def));
        platform::GameObject& cap = root.CreateChild("Cap");
        auto& box = cap.AddComponent<platform::BoxCollider2D>();
        box.SetSize({1.0f, 0.2f});
        box.SetTrigger(true);
        cap.AddComponent<CarCapController>();
        _car->OnCarUpsideDown.Subscribe([this] { ++_reports; });
        _headless.StepFrames(2);
    }

    platform::GameObject& Rock(float x) {
        platform::GameObject& rock = _headless.CreateObject("Rock");
        rock.GetTransform().SetPosition({x, 30.0f});
        // Kinematic, so moving it wakes the resting car and the roof notices it leave.
        rock.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
        rock.AddComponent<platform::BoxCollider2D>().SetSize({0.2f, 0.2f});
        return rock;
    }
    // Moves a rock into the roof (or far away) and runs the frame whose step notices it.
    void Put(platform::GameObject& rock, bool inside) {
        rock.GetTransform().SetPosition(inside ? platform::Vector3{0.0f, 0.0f} : platform::Vector3{0.0f, 30.0f});
        _headless.StepFrames(1);
    }

    testing::HeadlessEngine _headless{testing::LogicOnly()};
    CarController* _car = nullptr;
    int _reports = 0;
};

TEST_F(RoofWatch, ThreeSecondsOnTheRoofReportOnce) {
    platform::GameObject& rock = Rock(0.0f);
    Put(rock, true);
    _headless.StepSeconds(2.9f);
    EXPECT_EQ(_reports, 0);
    _headless.StepSeconds(0.2f);
    EXPECT_EQ(_reports, 1);
    _headless.StepSeconds(5.0f);
    EXPECT_EQ(_reports, 1);

    // A new entry after the report starts a new wait.
    Put(rock, false);
    Put(rock, true);
    _headless.StepSeconds(3.1f);
    EXPECT_EQ(_reports, 2);
}

TEST_F(RoofWatch, RollingBackOntoTheWheelsBeforeThreeSecondsCancels) {
    platform::GameObject& rock = Rock(0.0f);
    Put(rock, true);
    _headless.StepSeconds(2.0f);
    Put(rock, false);
    _headless.StepSeconds(5.0f);
    EXPECT_EQ(_reports, 0);
}

TEST_F(RoofWatch, APauseStretchesTheWait) {
    platform::GameObject& rock = Rock(0.0f);
    Put(rock, true);
    _headless.StepSeconds(1.0f);
    platform::Time::SetTimeScale(0.0f);
    _headless.StepSeconds(2.5f);
    platform::Time::SetTimeScale(1.0f);
    _headless.StepSeconds(1.8f);
    EXPECT_EQ(_reports, 0);
    _headless.StepSeconds(0.4f);
    EXPECT_EQ(_reports, 1);
}

TEST_F(RoofWatch, AnyExitCancelsEvenWithAnotherColliderStillInside) {
    platform::GameObject& first = Rock(0.0f);
    platform::GameObject& second = Rock(0.0f);
    Put(first, true);
    Put(second, true);
    _headless.StepSeconds(1.0f);
    Put(first, false);  // the second stays on the roof
    _headless.StepSeconds(5.0f);
    EXPECT_EQ(_reports, 0);

    Put(first, true);  // the next entry starts the watch again
    _headless.StepSeconds(3.1f);
    EXPECT_EQ(_reports, 1);
}

// The real thing: a Jeep dropped onto its roof on flat ground reports once it has lain there 3 s.
TEST(RoofWatchScenario, AJeepOnItsRoofIsReported) {
    testing::DriveScope scope(GameplayState::Play);
    testing::HeadlessEngine headless(testing::LogicOnly());
    testing::BuildFlatGround(-50.0f, 50.0f);
    CarController* car = testing::InstantiateCar("Jeep", {0.0f, 1.5f, 0.0f});
    ASSERT_NE(car, nullptr);
    car->GetTransform().SetRotation(180.0f);
    int reports = 0;
    car->OnCarUpsideDown.Subscribe([&] { ++reports; });
    headless.StepSeconds(2.5f);
    EXPECT_EQ(reports, 0);
    headless.StepSeconds(2.0f);
    EXPECT_EQ(reports, 1);
    EXPECT_GT(std::fabs(std::remainder(car->GetTransform().Rotation(), 360.0f)), 150.0f);
}

}  // namespace
}  // namespace rr
