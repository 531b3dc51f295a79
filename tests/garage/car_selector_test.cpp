// The garage's display cars: one per catalogue car with a template, standing upright on the
// turntable, refitted at once when an upgrade is bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "garage/garage_fixture.h"
#include "garage/garage_world_builder.h"
#include "garage/ui_car_selector.h"
#include "garage/ui_garage_panel_controller.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/particle_emitter.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "vehicle/car_controller.h"
#include "vehicle/wheel_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {
namespace {

using testing::GarageAssets;
using testing::GarageScreen;

// Searches the engine's objects afresh on each call, so a test asks for it after Open has loaded
// the garage scene. The engine keeps ownership of the result.
UICarSelector* Selector(GarageScreen& screen) {
    return screen.Headless().Engine().FindObjectOfType<UICarSelector>();
}

// How the shown car stands: its body's height and tilt, how fast it moves, and where its lowest
// wheel touches down, against the turntable's centre line.
struct Stance {
    float bodyX = 0.0f;
    float tilt = 0.0f;         // degrees
    float speed = 0.0f;        // world units per second
    float lowestWheel = 0.0f;  // world y of the bottom of the lowest wheel
};

// Takes one snapshot at the moment of the call; the caller must first step the engine long enough
// for the car to settle. A car without a rigidbody reports zero tilt and zero speed.
Stance StanceOf(const CarController& car) {
    Stance stance;
    const platform::Rigidbody2D* body = car.Body();
    stance.bodyX = car.GetTransform().Position().x;
    stance.tilt = body != nullptr ? body->Rotation() : 0.0f;
    stance.speed = body != nullptr ? body->Speed() : 0.0f;
    // Starts far above any real wheel so that the first wheel replaces it. A car with no wheels
    // keeps this value and fails the height check instead of passing it.
    stance.lowestWheel = 1e9f;
    for (const WheelController* wheel : car.WheelsControllers()) {
        const auto* circle = wheel->GetGameObject().GetComponent<platform::CircleCollider2D>();
        // The bottom is the wheel's centre minus its collider's world radius: a centre at y 1.5
        // with radius 0.4 touches down at 1.1. Without a circle collider the centre itself counts.
        const float bottom =
            wheel->GetTransform().Position().y - (circle != nullptr ? circle->WorldRadius() : 0.0f);
        stance.lowestWheel = std::min(stance.lowestWheel, bottom);
    }
    return stance;
}

// Returns void because ASSERT_NE needs it. A null car ends only this helper, not the test that
// called it; the text in where tells which of several calls failed.
void ExpectStandingOnTheTurntable(const CarController* car, const std::string& where) {
    ASSERT_NE(car, nullptr) << where;
    const Stance stance = StanceOf(*car);
    EXPECT_NEAR(stance.bodyX, GarageWorldLayout::kTurntable.x, 0.05f) << where;
    EXPECT_NEAR(stance.tilt, 0.0f, 1.5f) << where;
    EXPECT_LT(stance.speed, 0.05f) << where;
    EXPECT_NEAR(stance.lowestWheel, GarageWorldLayout::kTurntable.y, 0.05f) << where;
}

TEST(CarSelector, EveryCarWithATemplateGetsOneHiddenDisplayInstanceAndOnlyTheFocusedOneIsShown) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    const UICarSelector* selector = Selector(screen);
    ASSERT_NE(selector, nullptr);
    std::vector<std::string> ids;
    for (const CarController* car : selector->CarsInstances()) ids.push_back(car->Id);
    // Comparing whole vectors checks the count and the catalogue order together, so a duplicate
    // instance or a swapped pair fails as well as a missing car.
    EXPECT_EQ(ids, (std::vector<std::string>{"Alpha", "Beta"})) << "Ghost has no template";
    for (const CarController* car : selector->CarsInstances()) {
        // Alpha is the first car of the catalogue, so it is the one in focus after Open and its
        // instance is the only one expected active.
        EXPECT_EQ(car->GetGameObject().ActiveSelf(), car->Id == "Alpha") << car->Id;
        const platform::GameObject* driver = car->GetGameObject().FindChild("Driver");
        ASSERT_NE(driver, nullptr) << car->Id;
        EXPECT_FALSE(driver->ActiveSelf()) << car->Id << ": display cars have no driver";
        EXPECT_FALSE(car->ExhaustParticles()->GetGameObject().ActiveSelf()) << car->Id;
    }
}

TEST(CarSelector, TheShownCarStandsUprightOnTheTurntableAndIsPutBackOnTheSpotAtEverySwitch) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    UIGaragePanelController& garage = *screen.Garage();
    // The car needs time to come to rest on its suspension before its stance means anything; each
    // later switch gets the same three seconds.
    screen.Headless().StepSeconds(3.0f);
    ExpectStandingOnTheTurntable(screen.ShownCar(), "Alpha at first");
    // Recorded only after settling. The car's height at rest depends on its own suspension, so the
    // last check compares Alpha with itself and not with a fixed number.
    const float restingHeight = screen.ShownCar()->GetTransform().Position().y;

    // Knocked off the spot while displayed, it comes back upright when the player returns to it.
    screen.ShownCar()->Body()->SetVelocity({3.0f, 2.0f});
    // Half a second of motion is run before the switch, so Alpha leaves the display after being
    // disturbed and not from its resting pose.
    screen.ShownCar()->Body()->SetAngularVelocity(90.0f);
    screen.Headless().StepSeconds(0.5f);
    garage.NextCar();
    screen.Headless().StepSeconds(3.0f);
    ExpectStandingOnTheTurntable(screen.ShownCar(), "Beta");
    garage.PreviousCar();
    screen.Headless().StepSeconds(3.0f);
    ExpectStandingOnTheTurntable(screen.ShownCar(), "Alpha again");
    EXPECT_NEAR(screen.ShownCar()->GetTransform().Position().y, restingHeight, 0.03f);
}

TEST(CarSelector, ABoughtUpgradeIsFittedToTheShownCarAtOnce) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    // The coins must be there before the buy button is tapped: the first wheel upgrade costs 150.
    InventoryService::Instance().GiveCurrency("Coin", 1000);
    screen.Headless().StepSeconds(2.0f);
    CarController* car = screen.ShownCar();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->CurrentWheels(), nullptr);
    EXPECT_EQ(car->CurrentWheels()->Id(), "Alpha_Wheels_0");

    // The category has to be chosen first, because the buy button acts on the category that is
    // open.
    ASSERT_TRUE(screen.Tap("UpgradeButton_Wheels"));
    ASSERT_TRUE(screen.Tap("GarageBuyUpgrade"));
    // The pointer was taken before the purchase and is still used here, so the instance on display
    // must be refitted in place, not replaced by a new one.
    EXPECT_EQ(car->CurrentWheels()->Id(), "Alpha_Wheels_1");
    // Alpha's wheels cost 0, 150, 250 and 350. With entry 1 now owned, the button offers entry 2,
    // at 250.
    EXPECT_EQ(screen.TextOf("UpgradeButton_Wheels/Price"), "$250");
    screen.Headless().StepSeconds(3.0f);
    ExpectStandingOnTheTurntable(car, "on its new wheels");
}

TEST(CarSelector, ACarWithoutAnInstanceShowsNothing) {
    GarageAssets assets;
    GarageScreen screen(assets);
    ASSERT_TRUE(screen.Open());
    UICarSelector* selector = Selector(screen);
    CarsSettings const* cars = CarsSettings::Instance();
    ASSERT_NE(cars, nullptr);
    // Ghost is in the catalogue, so this passes a car that exists but has no display instance; the
    // call with nullptr below covers having no car at all.
    selector->SetCar(cars->GetCarInfoById("Ghost"), true);
    EXPECT_EQ(selector->CurrentCarController(), nullptr);
    for (const CarController* car : selector->CarsInstances())
        EXPECT_FALSE(car->GetGameObject().ActiveSelf()) << car->Id;
    selector->SetCar(nullptr, false);
    EXPECT_EQ(selector->CurrentCarController(), nullptr);
}

}  // namespace
}  // namespace rr
