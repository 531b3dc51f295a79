/*
 * Opens, closes and interrupts the pause window over a loaded Meadow level, and checks the game
 * state, the time scale and the window's animation against each other. Progress is made by
 * stepping frames, so durations can be counted in them. Locked is true while the window opens or
 * closes, and the tests wait for it to clear before they expect a press to close the window. The
 * last test listens to rendered audio instead, to tell an accepted click from a refused one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hud/level_scene_fixture.h"
#include "hud/ui_gameplay_window_controller.h"
#include "hud/ui_pause_window_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/objects/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "session/coin_controller.h"
#include "shell/scene_loader.h"
#include "shell/sound_manager.h"

namespace rr {
namespace {

// The pause window of a running Meadow level, at 60 frames per second of real time.
class PauseWindowTest : public testing::LevelSceneTest {
protected:
    // The level must be loaded first, because the window is looked up by name in its scene; the
    // lookup also finds hidden objects. If an assertion fails here, the test body does not run.
    void SetUp() override {
        LevelSceneTest::SetUp();
        Select("Jeep", "Meadow");
        ASSERT_NE(Load("Level_Meadow"), nullptr);
        window = Object("PauseWindow").GetComponent<UIPauseWindowController>();
        ASSERT_NE(window, nullptr);
    }
    float InnerScale() { return Object("PauseInner").GetTransform().LocalScale().x; }
    float BackdropAlpha() {
        return Object("PauseWindow").FindChild("Backdrop")->GetComponent<platform::ui::Image>()->Alpha();
    }
    bool WindowShown() { return Object("PauseWindow").ActiveSelf(); }
    bool Click(const char* name) { return platform::ui::UiSystem::Current().Click(Object(name)); }
    // Waits on the lock rather than on visibility, since the window is already shown from the
    // first moment of its opening.
    void StepUntilOpen() {
        ASSERT_TRUE(Headless().StepUntil([&] { return !window->Locked; }, 2.0f));
    }

    UIPauseWindowController* window = nullptr;
};

TEST_F(PauseWindowTest, ThePauseButtonOpensTheWindowOnRealTimeWhileTheGameIsFrozen) {
    ASSERT_FALSE(WindowShown());
    ASSERT_TRUE(Click("PauseButton"));
    // No frame has been stepped yet: the click itself pauses the game and shows the window at
    // scale 0.
    EXPECT_EQ(GameplayController::State, GameplayState::Paused);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(window->Locked);
    EXPECT_EQ(window->GameplayController, session);
    EXPECT_FLOAT_EQ(InnerScale(), 0.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);

    float peak = 0.0f;
    int frames = 0;
    // Stepping one frame at a time catches the overshoot, which the final scale would not reveal.
    // The cap of 60 keeps a window that never unlocks from hanging the test.
    while (window->Locked && frames < 60) {
        Headless().StepFrames(1);
        peak = std::max(peak, InnerScale());
        ++frames;
    }
    // 0.25 s is 15 frames at 60 per second; with the first frame that makes 16, give or take one.
    EXPECT_GE(frames, 15) << "0.25 s after the first frame";
    EXPECT_LE(frames, 17);
    EXPECT_GT(peak, 1.05f) << "it overshoots before it settles";
    EXPECT_FLOAT_EQ(InnerScale(), 1.0f);
    EXPECT_NEAR(BackdropAlpha(), UIGameplayWindowController::kBackdropAlpha, 1e-4f);
    EXPECT_EQ(GameplayController::State, GameplayState::Paused);
}

TEST_F(PauseWindowTest, ContinueWhileOpeningResumesTheGameAndASecondPressClosesTheWindow) {
    ASSERT_TRUE(Click("PauseButton"));
    // Six frames are 0.1 s, well inside the opening.
    Headless().StepFrames(6);
    ASSERT_TRUE(window->Locked);
    EXPECT_TRUE(Click("PauseContinueButton"));
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    StepUntilOpen();
    EXPECT_TRUE(WindowShown()) << "the first press came while it was opening";

    EXPECT_TRUE(Click("PauseContinueButton"));
    EXPECT_TRUE(window->Locked);
    // The two steps bracket the closing time: after 0.2 s the window is small but still shown,
    // after 0.3 s it is hidden.
    Headless().StepSeconds(0.2f);
    EXPECT_TRUE(WindowShown());
    EXPECT_LT(InnerScale(), 0.3f);
    Headless().StepSeconds(0.1f);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(window->Locked);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
}

TEST_F(PauseWindowTest, PausingAgainWhileTheWindowClosesLeavesItOpen) {
    session->Pause();
    StepUntilOpen();
    window->Continue();
    // Five frames, about 0.08 s, stop in the middle of the closing. The 0.6 s below outlast both
    // animations, so a hide left over from the interrupted closing would show up.
    Headless().StepFrames(5);
    session->Pause();
    Headless().StepSeconds(0.6f);
    EXPECT_TRUE(WindowShown());
    EXPECT_FALSE(window->Locked);
    EXPECT_FLOAT_EQ(InnerScale(), 1.0f);
}

TEST_F(PauseWindowTest, ThePauseButtonDoesNothingOnceTheRunHasEnded) {
    car->SetUpsideDown();
    ASSERT_EQ(GameplayController::State, GameplayState::Finised);
    EXPECT_FALSE(Click("PauseButton"));
    session->GetGameObject();  // still the same run
    EXPECT_EQ(GameplayController::State, GameplayState::Finised);
    EXPECT_FALSE(WindowShown());
}

// Loudest absolute sample in the next stretch of audio. Rendering also moves the sound forward, so
// a call with its result ignored serves to let earlier sounds die away.
float Peak(int frames) {
    float peak = 0.0f;
    for (const float s : platform::AudioDevice::Current().RenderSamples(frames))
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST_F(PauseWindowTest, ButtonsClickWithASoundAndRefuseClicksWhileASceneLoads) {
    SoundManager::Instance().SetMusicVolume(0.0f);
    CoinController::OnCoinPicked.Raise(5);
    session->Pause();  // stops the engine sound
    StepUntilOpen();
    platform::AudioDevice::Current().SetAutoRender(false);
    Peak(44100);
    // Silence has to be established first, or leftover sound could pass for the click below.
    ASSERT_LT(Peak(2048), 1e-3f);

    // Read right before the click, so the 10 coins are paid by the restart itself. The same sum
    // after the refused exit shows that nothing is paid twice.
    const std::int64_t before = Balance();
    ASSERT_TRUE(Click("PauseRestartButton"));
    EXPECT_GT(Peak(2048), 0.01f) << "the click is heard";
    EXPECT_TRUE(SceneLoader::Instance().InProgress());
    EXPECT_EQ(Balance(), before + 10);
    Peak(44100);

    EXPECT_FALSE(Click("PauseExitButton")) << "refused while the scene loads";
    EXPECT_LT(Peak(2048), 1e-3f) << "a refused click is silent";
    EXPECT_EQ(Balance(), before + 10);
    EXPECT_NE(GameplayController::State, GameplayState::Menu);
}

}  // namespace
}  // namespace rr
