/*
 * Drives a real Meadow run for one language and screen size at a time and saves a picture at four
 * moments. It asserts what can be judged without looking: that the saves succeed, the text of two
 * labels, and how far the pause backdrop darkens the frame. The steps share one run, so their
 * order matters: the brightness measured while driving is the base for the pause ratio, and the
 * game must be resumed before the tank is emptied. The time scale and the gameplay state are
 * static, so the test puts both back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/render/graphics_device.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/text.h"
#include "progression/cars_settings.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "app/game_scenes.h"
#include "shell/localize.h"
#include "app/pedal_script.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"

namespace rr {
namespace {

struct Screen {
    const char* language;
    int width;
    int height;
    const char* name;  // of the files
};

// Creates the folder on demand, which is harmless when it already exists. For the screen "en_4x3"
// and the moment "run" the file is level_en_4x3_run.png.
std::filesystem::path ShotPath(const Screen& screen, const char* moment) {
    const std::filesystem::path folder = std::filesystem::path(RR_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return folder / (std::string("level_") + screen.name + "_" + moment + ".png");
}

// Mean brightness (0..255) of the leftmost tenth of the frame, which no window covers.
double LeftEdgeBrightness(platform::GraphicsDevice& device) {
    const std::vector<std::uint8_t> pixels = device.ReadPixels();
    const int w = device.Width();
    const int h = device.Height();
    double sum = 0.0;
    int count = 0;
    // Every fourth pixel in both directions is enough for a mean. At 1280 × 720 that is 32 columns
    // by 180 rows, or 5760 samples.
    for (int y = 0; y < h; y += 4) {
        for (int x = 0; x < w / 10; x += 4) {
            // Four bytes per pixel, rows without padding; the fourth byte is left out of the mean.
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3.0;
            ++count;
        }
    }
    // A frame narrower than ten pixels gives no samples, since w / 10 is then 0.
    return count > 0 ? sum / count : 0.0;
}

// Carries just the parameter; the engine is made in the test body because its options depend on
// the screen.
class LevelScreenshots : public ::testing::TestWithParam<Screen> {};

// Plays the first level for a few seconds, passes the bronze mark, pauses, resumes, runs the tank
// dry and keeps a picture of each moment (build/screenshots/level_<screen>_{run,reward,pause,result}.png)
// for a person to look at.
TEST_P(LevelScreenshots, RunPauseAndResultAreDrawn) {
    const Screen screen = GetParam();
    testing::HeadlessOptions options;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    testing::HeadlessEngine headless(options);
    platform::Engine& engine = headless.Engine();
    RegisterGameContent(engine);
    engine.Scenes().LoadSceneNow(scenes::kServices, platform::LoadSceneMode::Additive);
    // Set before the level loads, because the cup names are taken in the language of the level's
    // start.
    ASSERT_TRUE(engine.GetLocalization().SetLanguage(screen.language));
    GameplayContext::Instance().SetSelectedCar(CarsSettings::Instance()->GetCarInfoById("Jeep"));
    GameplayContext::Instance().SetSelectedLevel(LevelSettings::Instance()->GetLevelInfoById("Meadow"));
    ASSERT_NE(headless.LoadScene("Level_Meadow"), nullptr);
    auto* session = engine.FindObjectOfType<GameplayController>();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->Car(), nullptr);
    engine.CreateObject("Autopilot").AddComponent<PedalAutopilot>().phases = {{Pedal::Gas, 0.0f, 100.0f}};
    auto* device = engine.GetSystem<platform::GraphicsDevice>();

    headless.StepSeconds(4.0f);
    EXPECT_TRUE(device->SaveScreenshot(ShotPath(screen, "run")));
    const double running = LeftEdgeBrightness(*device);

    session->Car()->SetDistance(150);  // the bronze cup's mark
    // Long enough for the label's 0.1 s pop-in and well short of its hide two seconds later.
    headless.StepSeconds(0.3f);
    EXPECT_TRUE(device->SaveScreenshot(ShotPath(screen, "reward")));
    const platform::GameObject* reward = headless.Find("BronzeReward");
    ASSERT_NE(reward, nullptr);
    // The expected text goes through Localize as well, so one check serves both languages.
    EXPECT_EQ(reward->GetComponent<platform::ui::Text>()->GetText(), Localize("GameplayBronzeCup") + " +100");

    session->Pause();
    headless.StepSeconds(0.5f);
    EXPECT_TRUE(device->SaveScreenshot(ShotPath(screen, "pause")));
    // With a running brightness of 120, the paused frame must lie between about 77 and 84. The car
    // was moved between the two measurements, so the tolerance also has to absorb a change of
    // scenery.
    EXPECT_NEAR(LeftEdgeBrightness(*device) / running, 0.67, 0.03) << "the backdrop dims the game by a third";
    session->Continue();

    session->Car()->SetFuelLevel(0.0f);  // the tank runs dry: the run ends after three seconds
    // Needs the game resumed, as the three-second wait would not pass at time scale 0.
    ASSERT_TRUE(headless.StepUntil([] { return GameplayController::State == GameplayState::Finised; }, 6.0f));
    headless.StepFrames(2);
    EXPECT_TRUE(device->SaveScreenshot(ShotPath(screen, "result")));
    const platform::GameObject* title = headless.Find("ResultTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<platform::ui::Text>()->GetText(), Localize("ResultOutOfFuel"));
    platform::Time::SetTimeScale(1.0f);
    GameplayController::State = GameplayState::Menu;
}

// The name becomes both the file name and the test name suffix, so it must be unique and use just
// letters, digits and underscores. The height stays at 720 while the width varies the shape, up to
// 1560 / 720, about 19.5:9.
INSTANTIATE_TEST_SUITE_P(
    Screens, LevelScreenshots,
    ::testing::Values(Screen{"en", 1280, 720, "en_16x9"}, Screen{"ru", 1280, 720, "ru_16x9"},
                      Screen{"en", 960, 720, "en_4x3"}, Screen{"ru", 1560, 720, "ru_19x9"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr
