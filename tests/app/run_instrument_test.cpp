/*
 * Drives a car built from a shipped template in a headless engine and checks the airtime, top
 * speed and flips that the instrument reports. The fixture enters the Play state, lays the ground
 * and registers the template loader before it instantiates the car and has it watched. The tests
 * then set input or velocities and call Play, which steps the engine and samples the instrument
 * once per frame.
 */
#include "app/run_instrument.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "session/gameplay_controller.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

testing::HeadlessOptions LogicOnly() {
    testing::HeadlessOptions options;
    options.media = false;
    return options;
}

void LayGround(float x0, float x1) {
    platform::GameObject& piece = platform::Engine::Current().CreateObject("Ground piece");
    piece.SetTag("Ground");
    piece.AddComponent<platform::EdgeCollider2D>().SetPoints({{x0, 0.0f}, {x1, 0.0f}});
}

// Every rigid body of the car (the body and the installed wheels), for a throw.
void ForEachBody(platform::GameObject& object, const std::function<void(platform::Rigidbody2D&)>& visit) {
    // The body of an inactive object is skipped, but the recursion still goes through its
    // children.
    if (auto* body = object.GetComponent<platform::Rigidbody2D>();
        body != nullptr && object.ActiveInHierarchy()) {
        visit(*body);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachBody(object.Child(i), visit);
}

// A shipped Jeep on flat ground made of two pieces meeting at x = 0, driven with gas held.
class RunInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayController::State = GameplayState::Play;
        LayGround(-40.0f, 0.0f);
        LayGround(0.0f, 40.0f);
        RegisterCarTemplateLoader(_headless.Engine().GetResources());
        car = CarsSettings::Instance()->GetCarInfoById("Jeep")->InstantiateCar();
        ASSERT_NE(car, nullptr);
        car->SetPosition({-8.0f, 1.2f, 0.0f});
        instrument.Watch(*car);
    }
    void TearDown() override {
        // Both values are static and outlive the fixture, so without this reset the held gas would
        // carry over into the next test.
        GameplayController::State = GameplayState::Menu;
        InputController::Horizontal = 0.0f;
    }

    void Play(float seconds) {
        // A fraction of a frame is dropped: 4.0 seconds give 240 frames.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            _headless.StepFrames(1);
            instrument.Sample(*car, platform::Time::DeltaTime());
        }
    }

    // Declared before the instrument, so the engine is built first and destroyed last.
    testing::HeadlessEngine _headless{LogicOnly()};
    RunInstrument instrument;
    CarController* car = nullptr;
};

TEST_F(RunInstrumentTest, TheDropAtTheStartAndASeamInTheGroundAreNoAirtime) {
    Play(1.0f);
    EXPECT_EQ(instrument.AirtimeSeconds(), 0.0f) << "the drop onto the ground at the start";
    InputController::Horizontal = 1.0f;
    Play(4.0f);
    // The car starts at x = -8, so zero airtime proves something about the seam only once it has
    // driven past x = 0.
    ASSERT_GT(car->Body()->Position().x, 3.0f) << "the car crossed the seam";
    EXPECT_EQ(instrument.AirtimeSeconds(), 0.0f);
    EXPECT_GT(instrument.MaxSpeedKmh(), 10.0f);
    EXPECT_EQ(instrument.Flips(), 0);
}

TEST_F(RunInstrumentTest, AThrowIsTimedInTheAirAndItsFullTurnsCounted) {
    Play(1.0f);
    constexpr float kUp = 8.0f;  // world units per second: about 1.6 s of flight under -9.81
    // The wheels get the same velocity as the body, so the car leaves the ground as one.
    ForEachBody(car->GetGameObject(), [](platform::Rigidbody2D& body) { body.SetVelocity({0.0f, kUp}); });
    car->Body()->SetAngularVelocity(900.0f);
    Play(3.0f);
    // Rise and fall take kUp / 9.81 each, about 0.82 s, so 1.63 s in all; 1.38 to 1.88 s pass.
    EXPECT_NEAR(instrument.AirtimeSeconds(), 2.0f * kUp / 9.81f, 0.25f);
    EXPECT_GE(instrument.Flips(), 1);
}

}  // namespace
}  // namespace rr
