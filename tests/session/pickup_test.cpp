/*
 * Checks when coins and canisters are taken and what follows. The Pickups fixture owns a piece of
 * track and a bare car parked out of reach, and collects coin reports through a subscription; a
 * test builds a pickup, steps a frame, then uses Touch to put the car at a position chosen so that
 * hull, wheel or both overlap it. SessionStateScope sets the gameplay state that decides whether a
 * pickup reacts. A separate test drives the catalogue cars through canisters on an engine of its
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "session/coin_controller.h"
#include "session/fuel_tank_controller.h"
#include "session/gameplay_controller.h"
#include "session/pickup_builder.h"
#include "support/headless_engine.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/input_controller.h"
#include "world_test_car.h"

namespace rr {
namespace {

using platform::Vector2;
using testing::SessionStateScope;
using testing::WorldTestCar;

constexpr Vector2 kPickupAt{0.0f, 3.0f};
// Car root positions relative to a pickup at kPickupAt (hull 2 × 0.6 at the root, wheel r 0.35
// half a unit below it).
constexpr Vector2 kHullAndWheel{0.0f, 3.2f};
constexpr Vector2 kWheelOnly{0.0f, 3.7f};
// The hull spans 2.2 to 2.8 and reaches the pickup from below; the wheel ends at 2.35, too low for
// a coin.
constexpr Vector2 kHullOnly{0.0f, 2.5f};
// A canister's trigger reaches 1.2 above and below it: here only the wheel dips into its top.
constexpr Vector2 kWheelOnlyInCanister{0.0f, 4.55f};
constexpr Vector2 kFarAway{0.0f, -30.0f};

// One coin or canister on a piece of track, a bare car parked far from it, and a log of the coin reports.
class Pickups : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the track and the car are created in its engine.
        EngineTest::SetUp();
        track = &Headless().CreateObject("Chunk_0");
        car = std::make_unique<WorldTestCar>(Headless(), kFarAway);
        // The event is static and outlives this fixture, and the handler captures this, so
        // TearDown must unsubscribe with the stored id; a later coin would otherwise call into a
        // destroyed object.
        _reports = CoinController::OnCoinPicked.Subscribe([this](int value) { reports.push_back(value); });
        Headless().StepFrames(1);  // the car's set-up fills its tank
    }
    void TearDown() override {
        CoinController::OnCoinPicked.Unsubscribe(_reports);
        // The car goes before the engine that holds its objects.
        car.reset();
        EngineTest::TearDown();
    }

    /// Drives the car there and runs a few physics steps.
    void Touch(Vector2 carPosition) {
        // The car is placed there directly, without passing the space in between, and the frames
        // that follow let physics notice the overlap.
        car->MoveTo(carPosition);
        Headless().StepFrames(4);
    }

    platform::GameObject* track = nullptr;
    std::unique_ptr<WorldTestCar> car;
    std::vector<int> reports;

private:
    platform::SubscriptionId _reports = 0;
};

TEST_F(Pickups, TwoCarCollidersEnteringACoinInOneStepReportItOnce) {
    const SessionStateScope play(GameplayState::Play);
    CoinController& coin = BuildCoin(*track, kPickupAt, 10);
    Headless().StepFrames(1);
    // At this height the hull spans 2.9 to 3.5 and the wheel 2.35 to 3.05, so both contain the
    // coin's centre at y = 3 and enter its trigger together.
    Touch(kHullAndWheel);
    EXPECT_EQ(reports, (std::vector<int>{10}));
    EXPECT_TRUE(coin.Used());

    // Leaving and returning causes fresh trigger entries, which a used coin must ignore.
    Touch(kFarAway);
    Touch(kHullAndWheel);
    EXPECT_EQ(reports.size(), 1u) << "a coin counts once";
}

TEST_F(Pickups, APickedCoinFloatsUpOneUnitFadingOverHalfASecondAndGoes) {
    const SessionStateScope play(GameplayState::Play);
    CoinController& coin = BuildCoin(*track, kPickupAt, 5);
    platform::GameObject& object = coin.GetGameObject();
    // The token expires with the object, so its removal can be checked without touching the object
    // itself.
    const std::weak_ptr<void> alive = object.LifetimeToken();
    Headless().StepFrames(1);
    car->MoveTo(kHullOnly);
    // Stops as soon as the coin is taken, so the times below count from the pickup and not from
    // the move.
    ASSERT_TRUE(Headless().StepUntil([&] { return coin.Used(); }, 0.2f));

    // Half of the 0.5 second rise: y is 3 + 0.5 = 3.5 and alpha has fallen from 1 to 0.5.
    Headless().StepSeconds(0.25f);
    ASSERT_FALSE(alive.expired());
    EXPECT_NEAR(object.GetTransform().Position().y, kPickupAt.y + 0.5f, 0.05f);
    EXPECT_NEAR(object.GetComponent<platform::SpriteRenderer>()->Alpha(), 0.5f, 0.05f);

    // 0.25 + 0.3 = 0.55 seconds in all, just past the end. From here the references to the coin
    // must not be used, only the token.
    Headless().StepSeconds(0.3f);
    EXPECT_TRUE(alive.expired()) << "the coin removes itself at the end of its rise";
}

TEST_F(Pickups, ACoinIsTakenOnlyWhileTheRunIsInPlay) {
    for (const GameplayState state : {GameplayState::Menu, GameplayState::Paused, GameplayState::Finised}) {
        const SessionStateScope scope(state);
        CoinController& coin = BuildCoin(*track, kPickupAt, 25);
        const std::weak_ptr<void> alive = coin.GetGameObject().LifetimeToken();
        Headless().StepFrames(1);
        Touch(kHullAndWheel);
        // Longer than the half second a taken coin lasts, so a coin taken by mistake would be gone
        // by the check.
        Headless().StepSeconds(0.6f);
        ASSERT_FALSE(alive.expired()) << static_cast<int>(state);
        EXPECT_FALSE(coin.Used()) << static_cast<int>(state);
        EXPECT_FLOAT_EQ(coin.GetTransform().Position().y, kPickupAt.y) << "the coin stays in place";
        EXPECT_TRUE(reports.empty()) << static_cast<int>(state);
        // The car leaves before the coin is destroyed, so the coin of the next state is not built
        // on top of it.
        Touch(kFarAway);
        Headless().Engine().Destroy(coin.GetGameObject());
    }
}

TEST_F(Pickups, ACoinTakesAnyPartOfTheCarButNothingElse) {
    const SessionStateScope play(GameplayState::Play);
    BuildCoin(*track, {10.0f, 3.0f}, 50);
    platform::GameObject& rock = Headless().CreateObject("Rock");
    rock.GetTransform().SetPosition({10.0f, 3.0f});
    // Without gravity the rock stays where it overlaps the coin instead of falling through it.
    rock.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
    rock.AddComponent<platform::BoxCollider2D>().SetSize({1.0f, 1.0f});
    Headless().StepFrames(4);
    EXPECT_TRUE(reports.empty()) << "a collider without a car is not a taker";

    BuildCoin(*track, kPickupAt, 5);
    Headless().StepFrames(1);
    Touch(kWheelOnly);  // the untagged wheel
    // The list holds only the 5, which also shows that the 50 beside the rock is still untaken.
    EXPECT_EQ(reports, (std::vector<int>{5}));
}

TEST_F(Pickups, ACanisterIgnoresAnUntaggedWheelAndFillsTheTankFromTheTaggedBody) {
    const SessionStateScope play(GameplayState::Play);
    FuelTankController& canister = BuildFuelCanister(*track, kPickupAt);
    const std::weak_ptr<void> alive = canister.GetGameObject().LifetimeToken();
    Headless().StepFrames(1);
    // Just short of full, so that the refill also shows that the level stops at the capacity.
    car->car->SetFuelLevel(39.5f);

    // The wheel spans 3.7 to 4.4 and dips below the canister's top at 3 + 1.2 = 4.2, while the
    // hull starts at 4.25, clear by 0.05.
    Touch(kWheelOnlyInCanister);
    EXPECT_FALSE(canister.Used()) << "a wheel not tagged \"Car\" does not take a canister";
    EXPECT_FLOAT_EQ(car->car->FuelLevel(), 39.5f);

    Touch(kHullOnly);
    EXPECT_TRUE(canister.Used());
    EXPECT_FLOAT_EQ(car->car->FuelLevel(), WorldTestCar::kCapacity)
        << "a nearly full tank is filled to Capacity";

    // Lowering the level makes a second fill visible; on a full tank it would go unnoticed.
    car->car->SetFuelLevel(1.0f);
    Touch(kHullAndWheel);
    EXPECT_FLOAT_EQ(car->car->FuelLevel(), 1.0f) << "a canister fills once";
    Headless().StepSeconds(0.6f);
    EXPECT_TRUE(alive.expired());
}

// Every shipped car, built from its template, driven with gas held through a canister hanging at
// the height of its body: the tank is filled.
TEST(ShippedCarPickups, EveryCarDrivingThroughACanisterFillsItsTank) {
    // Declared before the engine and therefore restored after the engine is gone.
    const SessionStateScope play(GameplayState::Play);
    testing::HeadlessOptions logicOnly;
    logicOnly.media = false;
    testing::HeadlessEngine headless(logicOnly);
    // Has to be registered before InstantiateCar, which builds the cars from their templates.
    RegisterCarTemplateLoader(headless.Engine().GetResources());
    platform::GameObject& ground = headless.CreateObject("Ground");
    ground.SetTag("Ground");
    const CarsSettings* cars = CarsSettings::Instance();
    ASSERT_NE(cars, nullptr);
    // 30 units of ground per car, whatever the catalogue holds
    const float groundEnd = 30.0f * static_cast<float>(cars->CarsInfos.size()) + 20.0f;
    // With five cars the ground would reach 30 * 5 + 20 = 170, leaving the last car, placed at x =
    // 120, 50 units ahead of it.
    ground.AddComponent<platform::EdgeCollider2D>().SetPoints({{groundEnd, 0.0f}, {-20.0f, 0.0f}});
    float x = 0.0f;
    for (const CarInfo& info : cars->CarsInfos) {
        // The input is static and still holds full gas from the previous car, so it is cleared to
        // let the new one settle.
        InputController::Horizontal = 0.0f;
        CarController* car = info.InstantiateCar();
        ASSERT_NE(car, nullptr) << info.Id;
        car->SetPosition({x, 1.5f, 0.0f});
        headless.StepSeconds(1.0f);  // set up and settled on its wheels
        // Read after settling, because the ride height differs between cars and the canister must
        // hang level with the body.
        const Vector2 body = car->Body()->Position();
        FuelTankController& canister = BuildFuelCanister(ground, {body.x + 4.0f, body.y});
        // Half a tank leaves room for the fill to show; the check below allows 5 percent for fuel
        // burnt on the way.
        car->SetFuelLevel(car->MaxFuel() / 2.0f);
        InputController::Horizontal = 1.0f;
        // The result is not checked here: the expectation after it reports a miss with the car's
        // id and lets the loop go on.
        headless.StepUntil([&] { return canister.Used(); }, 4.0f);
        EXPECT_TRUE(canister.Used()) << info.Id;
        EXPECT_GT(car->FuelLevel(), car->MaxFuel() * 0.95f) << info.Id;
        headless.Engine().Destroy(car->GetGameObject());
        x += 30.0f;
    }
    // Static input would otherwise carry the gas over into later tests.
    InputController::Horizontal = 0.0f;
}

TEST_F(Pickups, ACanisterIsTakenOnlyWhileTheRunIsInPlay) {
    const SessionStateScope finished(GameplayState::Finised);
    FuelTankController& canister = BuildFuelCanister(*track, kPickupAt);
    Headless().StepFrames(1);
    car->car->SetFuelLevel(3.0f);
    // The same contact takes a canister while the run is in play, so only the state can make the
    // difference here.
    Touch(kHullOnly);
    EXPECT_FALSE(canister.Used());
    EXPECT_FLOAT_EQ(car->car->FuelLevel(), 3.0f);
}

TEST_F(Pickups, PickingACoinPlaysItsSound) {
    const SessionStateScope play(GameplayState::Play);
    BuildCoin(*track, kPickupAt, 5);
    platform::AudioDevice& audio = platform::AudioDevice::Current();
    ASSERT_TRUE(audio.IsLoopback());
    // The device no longer renders by itself, so the samples pulled by peak are the only ones
    // consumed.
    audio.SetAutoRender(false);
    Headless().StepFrames(1);

    // Renders the next stretch of sound and returns its largest absolute sample; each call moves
    // the stream on.
    auto peak = [&audio] {
        float loudest = 0.0f;
        for (const float s : audio.RenderSamples(4410)) loudest = std::max(loudest, std::abs(s));
        return loudest;
    };
    EXPECT_LT(peak(), 1e-4f) << "silence before the pickup";
    Touch(kHullOnly);
    // Confirms the pickup first, so that silence below would point to the sound and not to a
    // missed coin.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GT(peak(), 0.01f) << "the coin sound plays";
}

}  // namespace
}  // namespace rr
