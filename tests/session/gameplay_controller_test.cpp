/*
 * Plays whole runs of a level scene and checks how they start, pay and end. The base fixture loads
 * the scene and supplies the car and the session; tests then drive the run by setting the car's
 * distance, fuel or roof state, raising the coin event or stepping time. The session turns these
 * into coins, cups and one final result. State, last result and the events are static, so they are
 * shared by successive scenes, and several tests check that a new run does not inherit from the
 * old.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/level_scene_fixture.h"
#include "hud/ui_coin_count_controller.h"
#include "platform/loop/time.h"
#include "platform/objects/transform.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/text.h"
#include "progression/app_stat.h"
#include "session/coin_controller.h"
#include "shell/scene_loader.h"

namespace rr {
namespace {

using testing::LastEvent;

class GameplayControllerTest : public testing::LevelSceneTest {
protected:
    /// Meadow (cups at 150, 400 and 800 m paying 100, 250 and 500) with the stock Jeep.
    void Start(int bestDistance = 0) {
        // The selection and the best distance must be set before the load, because the run picks
        // them up as the scene starts. A best of 450 means bronze and silver are already won, and
        // 800 means all three are.
        Select("Jeep", "Meadow");
        SetBest("Meadow", bestDistance);
        ASSERT_NE(Load("Level_Meadow"), nullptr);
        ASSERT_NE(car, nullptr);
    }
    // Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden.
    bool Shown(const char* name) { return Object(name).ActiveInHierarchy(); }
    std::string TextOf(const char* name) {
        return Object(name).GetComponent<platform::ui::Text>()->GetText();
    }
};

TEST_F(GameplayControllerTest, ALevelSceneStartsARunWithTheSelectedCarWiredUp) {
    bool oldListenerCalled = false;
    // This listener and the frame rate of 30 are set before the load on purpose: the run must drop
    // the one and change the other to 60.
    GameplayController::OnGamePaused.Subscribe([&](bool) { oldListenerCalled = true; });
    platform::Time::SetTargetFrameRate(30);
    Start();

    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    EXPECT_EQ(car->Id, "Jeep");
    EXPECT_NEAR(car->GetTransform().Position().x, 5.0f, 0.1f) << "at the level's start";
    EXPECT_NEAR(session->ScaledLevelDistance(), 800, 1) << "576 units, truncated after a float division";
    EXPECT_EQ(session->Coins(), 0);
    EXPECT_EQ(TextOf("CoinCount"), "0") << "the counter keeps its first text until a coin";
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    GameplayController::OnGamePaused.Raise(false);
    EXPECT_FALSE(oldListenerCalled) << "listeners of earlier scenes are dropped";

    const platform::Json started = LastEvent("StartLevel");
    EXPECT_EQ(started["parameters"], (platform::Json{{"LevelName", "Meadow"}, {"CarName", "Jeep"}}));

    Headless().StepSeconds(0.5f);
    EXPECT_GT(car->FuelLevel(), 0.0f);
    EXPECT_NE(TextOf("Distance"), "") << "the gauges follow the car";
}

TEST_F(GameplayControllerTest, ASceneStartedWithoutASelectionPlaysItsOwnCarAndLevel) {
    // Without a context the scene has to supply the selection itself, and it stores that choice
    // just as a player's own would be.
    ASSERT_FALSE(GameplayContext::IsInitialized());
    ASSERT_NE(Load("Level_Desert"), nullptr);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Id, "Jeep") << "the catalogue's first car";
    EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, "Desert");
    EXPECT_EQ(Engine().Settings().GetString(GameplayContext::kLevelIdKey, ""), "Desert");
    EXPECT_EQ(Engine().Settings().GetString(GameplayContext::kCarIdKey, ""), "Jeep");
}

TEST_F(GameplayControllerTest, CoinsCountDoubleAndCupRewardsSingle) {
    Start();
    // Picked coins are doubled, 5 to 10, while the bronze reward of 100 is added as it is, giving
    // 110.
    CoinController::OnCoinPicked.Raise(5);
    EXPECT_EQ(session->Coins(), 10);
    EXPECT_EQ(Object("CoinCount").GetComponent<UICoinCountController>()->TargetValue(), 10);
    car->SetDistance(150);
    EXPECT_EQ(session->Coins(), 110);
    EXPECT_EQ(TextOf("BronzeReward"), "Bronze cup +100");
}

TEST_F(GameplayControllerTest, OneCupAtMostPerDistanceReportInBronzeSilverGoldOrder) {
    Start();
    // One report pays at most one cup, so 420 gives only bronze for 100. Silver waits for the next
    // report, even one just a metre further: 100 + 250 = 350.
    car->SetDistance(420);  // past bronze and silver at once
    EXPECT_TRUE(session->IsBronzeCupReached());
    EXPECT_FALSE(session->IsSilverCupReached());
    EXPECT_EQ(session->Coins(), 100);
    car->SetDistance(421);
    EXPECT_TRUE(session->IsSilverCupReached());
    EXPECT_EQ(session->Coins(), 350);
    car->SetDistance(799);
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    EXPECT_FALSE(session->IsGoldCupReached());

    // Gold adds 500 to reach 850 and ends the run. At 799 it was still going, so the limit is
    // reached exactly at 800.
    car->SetDistance(800);
    EXPECT_TRUE(session->IsGoldCupReached());
    EXPECT_EQ(session->Coins(), 850);
    EXPECT_EQ(GameplayController::State, GameplayState::Finised);
    EXPECT_EQ(GameplayController::LastResult(), GameResult::LevelComplete);
    EXPECT_TRUE(Shown("ResultWindow"));
    EXPECT_EQ(Balance(), 850) << "the result window pays the run";
    EXPECT_EQ(Best("Meadow"), 800);
}

TEST_F(GameplayControllerTest, CupsWonOnEarlierRunsAreNotPaidAgain) {
    struct Case {
        int best;
        int coinsAtGold;
    };
    // With a best of 450 only gold is still unpaid, which gives 500; with 800 nothing is left to
    // pay.
    for (const Case c : {Case{450, 500}, Case{800, 0}}) {
        // Restarts the fixture by hand for each case, so coins and labels of the earlier run
        // cannot leak into this one.
        TearDown();
        SetUp();
        Start(c.best);
        car->SetDistance(500);
        EXPECT_EQ(session->Coins(), 0) << c.best;
        EXPECT_FALSE(Shown("SilverReward")) << "no pop-up for a cup won before";
        EXPECT_EQ(GameplayController::State, GameplayState::Play);
        car->SetDistance(800);
        EXPECT_EQ(session->Coins(), c.coinsAtGold) << c.best;
        EXPECT_EQ(Shown("SilverReward"), c.coinsAtGold > 0) << "gold pops up on the silver label";
        EXPECT_EQ(GameplayController::LastResult(), GameResult::LevelComplete)
            << "complete again, at the gold distance";
    }
}

TEST_F(GameplayControllerTest, ACanisterWithinTheEmptyTankTimeoutKeepsTheRunGoing) {
    Start();
    car->SetFuelLevel(0.0f);
    Headless().StepSeconds(2.9f);
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    // Refuelling with about 0.1 s left puts the timer back to the full 3 s.
    car->RestoreFuel();
    EXPECT_FLOAT_EQ(session->EmptyFuelTimer(), 3.0f);

    car->SetFuelLevel(0.0f);
    // If the timer had carried on from 0.1 s, the run would end here. The further 0.2 s brings the
    // second wait to 3.1 s, past the limit.
    Headless().StepSeconds(2.9f);
    EXPECT_EQ(GameplayController::State, GameplayState::Play) << "the timer started again from 3 s";
    Headless().StepSeconds(0.2f);
    EXPECT_EQ(GameplayController::State, GameplayState::Finised);
    EXPECT_EQ(GameplayController::LastResult(), GameResult::OutOfFuel);
    EXPECT_EQ(TextOf("ResultTitle"), "Out of fuel!");
}

TEST_F(GameplayControllerTest, ThePausedGameDoesNotRunTheEmptyTankTimer) {
    Start();
    bool paused = false;
    // Subscribed after Start, because loading a level drops the listeners added earlier.
    GameplayController::OnGamePaused.Subscribe([&](bool value) { paused = value; });
    car->SetFuelLevel(0.0f);
    Headless().StepSeconds(1.0f);
    const float left = session->EmptyFuelTimer();

    session->Pause();
    EXPECT_EQ(GameplayController::State, GameplayState::Paused);
    EXPECT_TRUE(paused);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f);
    // Five seconds is more than the roughly 2 s left on the timer, so a timer that ignored the
    // pause would have ended the run.
    Headless().StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(session->EmptyFuelTimer(), left);
    EXPECT_EQ(GameplayController::State, GameplayState::Paused);

    session->Continue();
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    EXPECT_FALSE(paused);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    // The run survives until 0.1 s before the remaining time is up and ends within the next 0.2 s,
    // so the pause neither used up time nor added any.
    Headless().StepSeconds(left - 0.1f);
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    Headless().StepSeconds(0.2f);
    EXPECT_EQ(GameplayController::LastResult(), GameResult::OutOfFuel);
}

TEST_F(GameplayControllerTest, TheRoofEndsARunButNotAnEndedOne) {
    Start();
    car->SetUpsideDown();
    EXPECT_EQ(GameplayController::LastResult(), GameResult::UpsideDown);
    EXPECT_EQ(TextOf("ResultTitle"), "Flipped over!");

    TearDown();
    SetUp();
    Start(450);
    car->SetDistance(800);
    ASSERT_EQ(GameplayController::LastResult(), GameResult::LevelComplete);
    // The first ending wins: the roof must not replace the result, pay the 500 for gold a second
    // time or count another session.
    car->SetUpsideDown();
    EXPECT_EQ(GameplayController::State, GameplayState::Finised);
    EXPECT_EQ(GameplayController::LastResult(), GameResult::LevelComplete);
    EXPECT_EQ(Balance(), 500);
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), 1);
}

// The car reports its distance and then its tank within one frame: a run that completes on the
// distance must not end again, and be paid again, on the empty tank right after.
TEST_F(GameplayControllerTest, ARunEndsOnceEvenWhenTwoEndingsMeetInOneFrame) {
    Start(450);
    car->SetFuelLevel(0.0f);
    // Runs the timer down until no more than one frame at 60 frames per second is left, so that
    // the next empty-tank report is enough to use it up.
    ASSERT_TRUE(Headless().StepUntil([&] { return session->EmptyFuelTimer() <= 1.0f / 60.0f; }, 4.0f));
    ASSERT_EQ(GameplayController::State, GameplayState::Play);
    car->SetDistance(800);
    car->SetFuelLevel(0.0f);
    // Proves that the timer really did run out, so the second ending was due and was turned down
    // because the run had already finished.
    EXPECT_LE(session->EmptyFuelTimer(), 0.0f);
    EXPECT_EQ(GameplayController::LastResult(), GameResult::LevelComplete);
    EXPECT_EQ(Balance(), 500);
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), 1);
    EXPECT_EQ(TextOf("ResultTitle"), "Level complete!");
}

TEST_F(GameplayControllerTest, ExitPaysTheCoinsAndGoesToTheGarageThroughTheLoader) {
    Start();
    std::vector<std::string> loaded;
    // Added after Start, so the list holds only the scenes loaded by the exit and not the level
    // itself.
    Engine().Scenes().OnSceneLoaded.Subscribe(
        [&](platform::Scene& scene, platform::LoadSceneMode) { loaded.push_back(scene.Name()); });
    CoinController::OnCoinPicked.Raise(25);
    // Leaving from the pause is the harder case: the time scale is 0 at that moment and must be
    // back at 1 once the garage is loaded.
    session->Pause();
    session->Exit();
    // The 25 coins count double, and they are paid at once, before any scene has changed.
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(GameplayController::State, GameplayState::Menu);
    ASSERT_TRUE(Headless().StepUntil([] { return !SceneLoader::Instance().InProgress(); }, 10.0f));
    EXPECT_EQ(loaded, (std::vector<std::string>{scenes::kLoader, scenes::kGarageMenu}));
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(GameplayControllerTest, RestartPaysTheCoinsAndReloadsTheLevelWithoutTheLoader) {
    Start();
    std::vector<std::string> loaded;
    Engine().Scenes().OnSceneLoaded.Subscribe(
        [&](platform::Scene& scene, platform::LoadSceneMode) { loaded.push_back(scene.Name()); });
    CoinController::OnCoinPicked.Raise(10);
    session->Restart();
    EXPECT_EQ(Balance(), 20);
    // Kept only to compare addresses. The reload replaces this controller, so the pointer must not
    // be followed afterwards.
    const GameplayController* first = session;
    ASSERT_TRUE(Headless().StepUntil([] { return !SceneLoader::Instance().InProgress(); }, 10.0f));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level_Meadow"}));
    // The new controller is looked up in the engine, since the reload was started by the session
    // and not through the fixture's Load.
    const auto* second = Engine().FindObjectOfType<GameplayController>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Coins(), 0);
    EXPECT_EQ(GameplayController::State, GameplayState::Play);
    // The coin event is static and outlives the scene, so this shows that the new run listens to
    // it and starts counting from zero.
    CoinController::OnCoinPicked.Raise(5);
    EXPECT_EQ(second->Coins(), 10) << "only the new run counts the coin";
}

}  // namespace
}  // namespace rr
