/*
 * Plays a level, holds the gas, restarts from the pause window and checks that the new run
 * inherits no input and has a working engine sound. Input goes through the shared InputState and
 * buttons through UiSystem, and stepping the headless engine lets both take effect. The restart
 * replaces the scene's controller and car, so the fixture's session and car pointers must be
 * refreshed before a test uses them again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hud/level_scene_fixture.h"
#include "hud/ui_pause_window_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/ui_system.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

constexpr int kFinger = 7;

// Meadow with the Jeep, played as a player plays it: a finger on the gas, the pause control, the
// pause window's Restart.
class PlaytestRestart : public testing::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        Select("Jeep", "Meadow");
        ASSERT_NE(Load("Level_Meadow"), nullptr);
    }
    bool Click(const char* name) { return platform::ui::UiSystem::Current().Click(Object(name)); }
    void HoldGas(float seconds) {
        platform::InputState& input = platform::InputState::Current();
        // The point is a fraction of the screen, so it follows the window size: on 1000 by 500 it
        // is (750, 200).
        input.Press(kFinger, {input.ScreenWidth() * 0.75f, input.ScreenHeight() * 0.4f});
        Headless().StepSeconds(seconds);
        // No frame runs after the release, so a caller still reads the axes as the held pedal left
        // them.
        input.Release(kFinger);
    }
    /// Pauses, waits for the window and restarts from it; false when the new run did not start.
    bool RestartFromThePauseWindow() {
        if (!Click("PauseButton")) return false;
        auto* window = Object("PauseWindow").GetComponent<UIPauseWindowController>();
        if (window == nullptr || !Headless().StepUntil([&] { return !window->Locked; }, 2.0f)) return false;
        // The token is taken while the old controller still exists. Comparing addresses later
        // would prove little, since a new object can reuse the old one's memory.
        const std::weak_ptr<void> oldRun = session->GetGameObject().LifetimeToken();
        if (!Click("PauseRestartButton")) return false;
        const bool started = Headless().StepUntil(
            [&] {
                // Expiry is tested first, so the search cannot return the old controller.
                return oldRun.expired() && GameplayController::State == GameplayState::Play &&
                       Engine().FindObjectOfType<GameplayController>() != nullptr;
            },
            5.0f);
        // Refreshed even after a timeout, because the old pointers may already dangle.
        session = Engine().FindObjectOfType<GameplayController>();
        car = session != nullptr ? session->Car() : nullptr;
        return started && car != nullptr;
    }
};

TEST_F(PlaytestRestart, TheRestartedRunHasItsEngineRunningAndNoGasNobodyPressed) {
    HoldGas(2.0f);
    ASSERT_GT(InputController::Vertical, 0.9f) << "the pedal was held down";
    ASSERT_TRUE(RestartFromThePauseWindow());

    Headless().StepFrames(1);
    EXPECT_EQ(InputController::Horizontal, 0.0f) << "no finger on the pedals";
    ASSERT_NE(car->Body(), nullptr);
    const platform::Vector2 start = car->Body()->Position();
    Headless().StepSeconds(1.0f);
    EXPECT_LT(car->Body()->Position().x - start.x, 0.2f) << "the new car stands until the gas is pressed";

    const platform::AudioSource* engine = car->EngineAudioSource();
    ASSERT_NE(engine, nullptr) << "the old car gave back the source the new car now plays";
    EXPECT_TRUE(engine->IsPlaying());

    // Distance is still measured from the same start, so the car goes from under 0.2 units while
    // idle to over 1 with gas.
    HoldGas(1.0f);
    EXPECT_GT(car->Body()->Position().x - start.x, 1.0f) << "and drives when it is";
}

}  // namespace
}  // namespace rr
