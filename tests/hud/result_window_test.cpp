/*
 * Checks what showing a run's result does to texts, balance, best distance, session count and
 * analytics, and then how the player leaves the window. Most tests build the window alone and call
 * Show with chosen numbers; the last one plays a real Desert run to its end. Show pays the coins,
 * so the leaving tests note the balance after it and expect no further change. Leaving goes
 * through SceneLoader, so these tests record the loaded scenes in order until the loader is idle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/game_windows_builder.h"
#include "hud/level_scene_fixture.h"
#include "hud/ui_result_window_controller.h"
#include "platform/input/input.h"
#include "platform/localization/localization.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/text.h"
#include "progression/app_stat.h"
#include "shell/scene_loader.h"

namespace rr {
namespace {

using testing::LastEvent;

// The level's result window on its own, with Meadow and the Jeep selected.
class ResultWindowTest : public testing::LevelSceneTest {
protected:
    // No level scene is loaded here, so the fixture's session and car stay null; a test passes the
    // run's figures to Show itself.
    void SetUp() override {
        LevelSceneTest::SetUp();
        Select("Jeep", "Meadow");
        window = &BuildResultWindow(Engine().Scenes().ActiveScene(), 30);
        Headless().StepFrames(1);
    }
    std::string TextOf(const char* name) {
        return Object(name).GetComponent<platform::ui::Text>()->GetText();
    }
    std::string StoredInventory() {
        return Engine().Settings().GetString(InventoryService::kInventoryKey, "");
    }
    // Names of the scenes loaded from this call on, in order. Call it right after the action that
    // starts the loading, as earlier loads are not recorded. After ten seconds it returns what it
    // has, and the comparison in the test then fails.
    std::vector<std::string> LoadsUntilIdle() {
        std::vector<std::string> loaded;
        const auto id = Engine().Scenes().OnSceneLoaded.Subscribe(
            [&](platform::Scene& scene, platform::LoadSceneMode) { loaded.push_back(scene.Name()); });
        Headless().StepUntil([] { return !SceneLoader::Instance().InProgress(); }, 10.0f);
        // The handler writes to a local vector, so it must be gone before this function returns.
        Engine().Scenes().OnSceneLoaded.Unsubscribe(id);
        return loaded;
    }

    UIResultWindowController* window = nullptr;
};

TEST_F(ResultWindowTest, ShowingTheResultCommitsTheRunButNeverLowersTheBest) {
    // Higher than the 412 shown below, so the best must stay at 500 while the coins, the session
    // count and the event still go through.
    SetBest("Meadow", 500);
    const std::int64_t before = Balance();
    const int runs = AppStat::CompletedGameplaySessions();
    ASSERT_FALSE(window->GetGameObject().ActiveSelf());

    window->Show(180, 412, GameResult::OutOfFuel);
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    EXPECT_EQ(TextOf("ResultCoins"), "180");
    EXPECT_EQ(TextOf("ResultDistance"), "Distance: 412\xD0\x9C") << "ends with the Cyrillic capital Em";
    EXPECT_EQ(TextOf("ResultTitle"), "Out of fuel!");
    EXPECT_EQ(Best("Meadow"), 500);
    EXPECT_EQ(Balance(), before + 180);
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), runs + 1);
    // The event name ends with the id of the selected level.
    const platform::Json completed = LastEvent("ComleteLevelMeadow");
    EXPECT_EQ(completed["parameters"], (platform::Json{{"Result", "OutOfFuel"}, {"Distance", 412}}));
}

TEST_F(ResultWindowTest, ARunWithoutCoinsStillStoresItsBestDistance) {
    SetBest("Meadow", 100);  // changed in memory only
    // Taken after SetBest, so the difference below comes from Show. With 0 coins, no payout can be
    // the reason for the save.
    const std::string stored = StoredInventory();
    window->Show(0, 300, GameResult::UpsideDown);
    EXPECT_EQ(Best("Meadow"), 300);
    EXPECT_NE(StoredInventory(), stored);
    // Compares raw text, so the key order and the absence of spaces are part of what is checked.
    EXPECT_NE(StoredInventory().find(R"({"Id":"Meadow","State":1,"ReachedDistance":300})"), std::string::npos)
        << StoredInventory();
}

TEST_F(ResultWindowTest, TheTitleSaysWhyTheRunEndedInTheCurrentLanguage) {
    struct Case {
        GameResult result;
        const char* en;
        const char* ru;
    };
    for (const Case c : {Case{GameResult::OutOfFuel, "Out of fuel!", "Кончилось топливо!"},
                         Case{GameResult::LevelComplete, "Level complete!", "Уровень пройден!"},
                         Case{GameResult::UpsideDown, "Flipped over!", "Вверх колёсами!"}}) {
        // The language is switched before Show because the texts are written there. The same
        // window is shown six times, so each call must replace the previous title.
        Engine().GetLocalization().SetLanguage("en");
        window->Show(0, 7, c.result);
        EXPECT_EQ(TextOf("ResultTitle"), c.en);
        Engine().GetLocalization().SetLanguage("ru");
        window->Show(0, 7, c.result);
        EXPECT_EQ(TextOf("ResultTitle"), c.ru);
        EXPECT_EQ(TextOf("ResultDistance"), "Расстояние: 7М");
        // The event carries the name of the result, which stays the same in both languages.
        EXPECT_EQ(LastEvent("ComleteLevelMeadow")["parameters"]["Result"], std::string(ToString(c.result)));
    }
}

TEST_F(ResultWindowTest, TheGarageButtonLeavesThroughTheLoaderWithoutPayingAgain) {
    window->Show(40, 10, GameResult::OutOfFuel);
    const std::int64_t paid = Balance();
    window->ToGarage();
    // LastEvent gives null when no such event was sent, so being an object proves it was.
    EXPECT_TRUE(LastEvent("FinishGotoGarage").is_object());
    EXPECT_EQ(LoadsUntilIdle(), (std::vector<std::string>{scenes::kLoader, scenes::kGarageMenu}));
    EXPECT_EQ(Balance(), paid);
}

TEST_F(ResultWindowTest, TheRestartButtonLoadsTheSelectedLevelThroughTheLoader) {
    window->Show(40, 10, GameResult::OutOfFuel);
    const std::int64_t paid = Balance();
    window->Restart();
    EXPECT_TRUE(LastEvent("FinishRestart").is_object());
    EXPECT_EQ(LoadsUntilIdle(), (std::vector<std::string>{scenes::kLoader, "Level_Meadow"}));
    EXPECT_EQ(Balance(), paid);
    // The restarted scene has really begun a run; this fixture had none before.
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
}

// A level scene started with no level chosen yet plays its own level; the result window records
// and restarts that level.
class ResultOfTheScenesOwnLevel : public testing::LevelSceneTest {};

TEST_F(ResultOfTheScenesOwnLevel, TheRunIsRecordedAndRestartedForTheLevelPlayed) {
    GameplayContext::Instance().SetSelectedCar(CarsSettings::Instance()->GetCarInfoById("Jeep"));
    // With no level selected, the scene has to fall back on its own.
    GameplayContext::Instance().SetSelectedLevel(nullptr);
    ASSERT_NE(Load("Level_Desert"), nullptr);
    ASSERT_EQ(session->Level()->Id, "Desert");
    ASSERT_NE(car, nullptr);
    // Starting from 0, whatever distance the car covers is a new best.
    SetBest("Desert", 0);

    // x = 480 is three quarters of the way across. The touch is held for two seconds and released
    // under the same id.
    platform::InputState::Current().Press(7, {480.0f, 100.0f});  // gas on this 640 × 360 screen
    Headless().StepSeconds(2.0f);
    platform::InputState::Current().Release(7);
    car->SetFuelLevel(0.0f);
    ASSERT_TRUE(
        Headless().StepUntil([] { return GameplayController::State == GameplayState::Finised; }, 5.0f));
    // Without this, the checks below could pass by comparing 0 with 0.
    ASSERT_GT(car->Distance(), 0);
    EXPECT_EQ(Best("Desert"), car->Distance());
    EXPECT_EQ(LastEvent("ComleteLevelDesert")["parameters"]["Distance"], car->Distance());

    std::vector<std::string> loaded;
    Engine().Scenes().OnSceneLoaded.Subscribe(
        [&](platform::Scene& scene, platform::LoadSceneMode) { loaded.push_back(scene.Name()); });
    // Nothing was selected by the test, so the restart has to know the level from the run just
    // played.
    Object("ResultWindow").GetComponent<UIResultWindowController>()->Restart();
    Headless().StepUntil([] { return !SceneLoader::Instance().InProgress(); }, 10.0f);
    EXPECT_EQ(loaded, (std::vector<std::string>{scenes::kLoader, "Level_Desert"})) << "the same level again";
}

}  // namespace
}  // namespace rr
