/*
 * Plays through sign-in, sign-out and achievement reports as a player would meet them over several
 * starts of the game. An AppRun stands for one start; runs on the same data folder share the
 * stored flag and the account file, which is how a test checks what the next start remembers.
 * Requests are answered on a later frame, so tests step the engine before they look at the result.
 * Two things decide whether a start signs in by itself: the game's own flag and the account's
 * memory of the player.
 */
#include "progression/play_service_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "platform/scenes/scene_manager.h"
#include "platform/serial/json.h"
#include "platform/services/engine_services.h"
#include "platform/services/stored_answer_ui.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "progression/achievement_ids.h"
#include "progression/inventory_service.h"
#include "progression_fixture.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// A run of the app on a data folder, with the game-services answer chosen up front.
class AppRun {
public:
    // The engine has to exist before the answer can be stored in its settings, and the
    // subscriptions are made before a test calls Init, so no event is missed. The handlers capture
    // this, so an AppRun must stay where it was built.
    AppRun(const std::filesystem::path& data, const char* answer) {
        testing::HeadlessOptions options;
        options.media = false;
        options.dataDirectory = data;
        _headless = std::make_unique<testing::HeadlessEngine>(options);
        // A null answer leaves the key unwritten, which tests what happens when no choice was ever
        // stored.
        if (answer != nullptr) Settings().SetString(platform::StoredAnswerUi::kAnswerKey, answer);
        PlayServiceManager& manager = PlayServiceManager::Instance();
        manager.OnAutentificationComplete.Subscribe([this] { events.push_back("complete"); });
        manager.OnAutentificationFailed.Subscribe([this] { events.push_back("failed"); });
        manager.OnSignOut.Subscribe([this] { events.push_back("signout"); });
    }

    testing::HeadlessEngine& Headless() { return *_headless; }
    platform::SettingsStore& Settings() { return _headless->Engine().Settings(); }
    // The default of -1 tells a flag that was never written from the 0 that a sign-out writes.
    int StoredFlag() { return Settings().GetInt(PlayServiceManager::kUserActiveKey, -1); }
    platform::LocalGameServices& Client() { return platform::EngineServices::Current().GameServices(); }
    std::size_t ScreensShown() {
        // The cast is to a reference, so a different kind of UI would throw here and not return a
        // wrong count.
        return dynamic_cast<platform::StoredAnswerUi&>(Client().Ui()).AchievementScreensShown();
    }
    std::size_t DialogsShown() { return dynamic_cast<platform::StoredAnswerUi&>(Client().Ui()).SignInDialogsShown(); }

    // Declared before the engine and therefore destroyed after it, so an event raised while the
    // engine shuts down still finds the list.
    std::vector<std::string> events;

private:
    std::unique_ptr<testing::HeadlessEngine> _headless;
};

TEST(PlayServiceManagerFlows, TheFirstStartDoesNotSignIn) {
    const platform::TemporaryDirectory data("rr-play");
    AppRun run(data.Path(), "success");
    PlayServiceManager::Instance().Init();
    run.Headless().StepFrames(3);
    // The stored answer is success, so a sign-in would have worked. That nothing happened shows
    // that Init did not try without the flag.
    EXPECT_FALSE(PlayServiceManager::Instance().IsUserAutentificated());
    EXPECT_FALSE(PlayServiceManager::Instance().IsUserActive());
    EXPECT_TRUE(run.events.empty());
    EXPECT_EQ(run.StoredFlag(), -1) << "the flag is not written until a sign-in or sign-out";
}

TEST(PlayServiceManagerFlows, SigningInAnswersOnALaterFrameAndIsRememberedForTheNextStart) {
    struct Case {
        const char* answer;  // nullptr: nothing stored (success)
        bool signedIn;
    };
    // An answer that is neither of the two known words, such as "maybe", counts as a failure.
    for (const Case c : {Case{nullptr, true}, Case{"success", true}, Case{"failure", false}, Case{"maybe", false}}) {
        const std::string name = c.answer != nullptr ? c.answer : "(absent)";
        const platform::TemporaryDirectory data("rr-play");
        {
            // This run ends with the inner block, so its engine is gone before the next start
            // opens the same folder.
            AppRun run(data.Path(), c.answer);
            PlayServiceManager& manager = PlayServiceManager::Instance();
            manager.Init();
            manager.AutentificateUser();
            EXPECT_TRUE(run.events.empty()) << name << ": the answer is not immediate";
            run.Headless().StepFrames(1);
            EXPECT_EQ(manager.IsUserAutentificated(), c.signedIn) << name;
            EXPECT_EQ(run.events, std::vector<std::string>{c.signedIn ? "complete" : "failed"}) << name;
            // A failed sign-in leaves the flag unwritten at -1; it does not store a 0.
            EXPECT_EQ(run.StoredFlag(), c.signedIn ? 1 : -1) << name;
            manager.AutentificateUser();  // signed in already: nothing happens
            run.Headless().StepFrames(2);
            // After a failure the second request is a real new attempt and adds a second "failed",
            // hence 2. After a success it adds nothing.
            EXPECT_EQ(run.events.size(), c.signedIn ? 1u : 2u) << name;
        }
        // The next start signs in by itself only after a success.
        AppRun next(data.Path(), "success");
        PlayServiceManager::Instance().Init();
        next.Headless().StepFrames(1);
        // This start would be answered with success as well, so a player who stays signed out
        // after an earlier failure was not asked at all.
        EXPECT_EQ(PlayServiceManager::Instance().IsUserAutentificated(), c.signedIn) << name;
        EXPECT_EQ(next.events, c.signedIn ? std::vector<std::string>{"complete"} : std::vector<std::string>{}) << name;
    }
}

TEST(PlayServiceManagerFlows, TheNextStartSignsInSilentlyUntilThePlayerSignsOut) {
    const platform::TemporaryDirectory data("rr-play");
    {
        AppRun run(data.Path(), "success");
        PlayServiceManager::Instance().Init();
        PlayServiceManager::Instance().AutentificateUser();  // the player presses sign in
        run.Headless().StepFrames(1);
        EXPECT_EQ(run.DialogsShown(), 1u);
    }
    // Two starts in a row show that a silent sign-in doesn't use up the remembered state.
    for (int start = 0; start < 2; ++start) {
        // The dialog would refuse: only a silent sign-in can succeed here.
        AppRun next(data.Path(), "failure");
        PlayServiceManager::Instance().Init();
        next.Headless().StepFrames(1);
        EXPECT_TRUE(PlayServiceManager::Instance().IsUserAutentificated()) << start;
        EXPECT_EQ(next.events, std::vector<std::string>{"complete"}) << start;
        EXPECT_EQ(next.DialogsShown(), 0u) << start;
    }
    {
        AppRun run(data.Path(), "success");
        PlayServiceManager::Instance().Init();
        // The frame lets the silent sign-in finish first. SignOut does nothing for a player who is
        // not signed in, so without it the flag would stay set.
        run.Headless().StepFrames(1);
        PlayServiceManager::Instance().SignOut();
    }
    AppRun afterSignOut(data.Path(), "success");
    PlayServiceManager::Instance().Init();
    afterSignOut.Headless().StepFrames(2);
    EXPECT_FALSE(PlayServiceManager::Instance().IsUserAutentificated());
    // Neither event arrived, so there was no attempt, not even one that failed.
    EXPECT_TRUE(afterSignOut.events.empty());
    EXPECT_EQ(afterSignOut.DialogsShown(), 0u);
}

TEST(PlayServiceManagerFlows, AFailedSilentSignInShowsNoDialogAndKeepsTheFlag) {
    // The flag is set but the account no longer remembers the player (its file was lost).
    const platform::TemporaryDirectory data("rr-play");
    for (int start = 0; start < 2; ++start) {
        AppRun run(data.Path(), "success");
        // Sets the game's flag without the account file to go with it, so Init tries a silent
        // sign-in and the account refuses it.
        run.Settings().SetInt(PlayServiceManager::kUserActiveKey, 1);
        PlayServiceManager::Instance().Init();
        run.Headless().StepFrames(1);
        EXPECT_EQ(run.events, std::vector<std::string>{"failed"}) << start;
        EXPECT_EQ(run.DialogsShown(), 0u) << start;
        // A failed silent attempt doesn't clear the flag, so the next start tries again.
        EXPECT_EQ(run.StoredFlag(), 1) << start;
    }
    // Pressing sign in asks once, and from then on the starts are silent.
    {
        AppRun run(data.Path(), "success");
        PlayServiceManager::Instance().Init();
        // Lets the silent attempt fail before the button is pressed, so that the press is an
        // attempt of its own.
        run.Headless().StepFrames(1);
        PlayServiceManager::Instance().AutentificateUser();
        run.Headless().StepFrames(1);
        EXPECT_TRUE(PlayServiceManager::Instance().IsUserAutentificated());
        EXPECT_EQ(run.DialogsShown(), 1u);
    }
    AppRun next(data.Path(), "failure");
    PlayServiceManager::Instance().Init();
    next.Headless().StepFrames(1);
    // The dialog would answer with failure in this run, so only the account's memory of the
    // previous sign-in can have succeeded.
    EXPECT_TRUE(PlayServiceManager::Instance().IsUserAutentificated());
}

TEST(PlayServiceManagerFlows, SigningOutClearsTheFlag) {
    const platform::TemporaryDirectory data("rr-play");
    AppRun run(data.Path(), "success");
    PlayServiceManager& manager = PlayServiceManager::Instance();
    manager.SignOut();  // not signed in: nothing
    EXPECT_TRUE(run.events.empty());
    manager.Init();
    manager.AutentificateUser();
    run.Headless().StepFrames(1);
    manager.SignOut();
    EXPECT_FALSE(manager.IsUserAutentificated());
    // The platform's client is signed out as well, not just the manager's own view of it.
    EXPECT_FALSE(run.Client().IsSignedIn());
    // Signing out writes 0, which differs from the -1 of a flag that was never set.
    EXPECT_EQ(run.StoredFlag(), 0);
    // The early SignOut left no event; the only "signout" follows the completed sign-in.
    EXPECT_EQ(run.events, (std::vector<std::string>{"complete", "signout"}));
}

TEST(PlayServiceManagerFlows, TheAchievementsScreenOpensOnlyWhenSignedIn) {
    for (const char* answer : {"success", "failure"}) {
        const platform::TemporaryDirectory data("rr-play");
        AppRun run(data.Path(), answer);
        PlayServiceManager& manager = PlayServiceManager::Instance();
        manager.Init();
        // Asking for the screen while signed out starts a sign-in. The screen waits for the answer
        // and opens only if that is a success.
        manager.ShowAch();
        EXPECT_EQ(run.ScreensShown(), 0u) << answer;
        run.Headless().StepFrames(1);
        const bool success = std::string(answer) == "success";
        EXPECT_EQ(run.ScreensShown(), success ? 1u : 0u) << answer;
        EXPECT_EQ(run.events, std::vector<std::string>{success ? "complete" : "failed"}) << answer;
        if (!success) continue;
        manager.ShowAch();  // signed in: at once, no new sign-in
        // No frame was stepped since the call, so the second screen opened within it.
        EXPECT_EQ(run.ScreensShown(), 2u);
        EXPECT_EQ(run.events.size(), 1u);
    }
}

TEST(PlayServiceManagerFlows, AchievementsAreReportedOnlyWhileSignedIn) {
    const platform::TemporaryDirectory data("rr-play");
    AppRun run(data.Path(), "success");
    PlayServiceManager& manager = PlayServiceManager::Instance();
    manager.Init();
    const std::filesystem::path file = run.Client().File();
    // Sent before any sign-in. If it were queued, it would turn up in the file beside the later
    // report.
    manager.ReportArchivement(AchievementIds::achievement_good_start);
    EXPECT_FALSE(std::filesystem::exists(file)) << "dropped, not queued";

    manager.AutentificateUser();
    run.Headless().StepFrames(1);
    manager.ReportArchivement(AchievementIds::achievement_big_collector);
    // A missing or unreadable file becomes a JSON null, so the size check below fails in the
    // ordinary way.
    const platform::Json stored = platform::ParseJson(platform::ReadFileText(file).value_or("")).value_or(nullptr);
    ASSERT_EQ(stored["achievements"].size(), 1u);
    EXPECT_EQ(stored["achievements"][0]["id"], "achievement_big_collector");
    EXPECT_EQ(stored["achievements"][0]["percent"], 100.0);

    const std::vector<platform::AchievementStatus> list = run.Client().Achievements();
    // The client lists all six achievements whether or not they are unlocked, so unlocked has to
    // be read from the entry. The one reported is at index 3, and the dropped one at index 0 is
    // still locked.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].id, "achievement_good_start");
    EXPECT_FALSE(list[0].unlocked);
    EXPECT_EQ(list[1].id, "achievement_garage_tuner");
    EXPECT_TRUE(list[3].unlocked);
    EXPECT_EQ(list[3].titleKey, "AchievementBigCollectorTitle");
}

TEST(PlayServiceManagerFlows, TheInventoryServiceReportsTheCarCollectionAtItsStart) {
    struct Case {
        const char* stored;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"", {}},
        {R"({"CarConfigs":[{"Id":"Buggy","State":1}]})", {"achievement_good_start"}},
        {R"({"CarConfigs":[{"Id":"Buggy","State":1},{"Id":"Truck","State":1},{"Id":"Rally","State":1}]})",
         {"achievement_good_start", "achievement_newby_collector"}},
    };
    for (const Case& c : cases) {
        const platform::TemporaryDirectory data("rr-play");
        AppRun run(data.Path(), "success");
        PlayServiceManager::Instance().Init();
        PlayServiceManager::Instance().AutentificateUser();
        // The sign-in has to be complete before the service is made, since reports sent while
        // signed out are dropped.
        run.Headless().StepFrames(1);
        testing::StoreInventory(c.stored);
        // The returned service is not needed: making it is what counts the stored cars and sends
        // the reports.
        InventoryService::Instance();
        std::vector<std::string> reported;
        for (const platform::AchievementStatus& status : run.Client().Achievements()) {
            // The ids are collected in the order of the client's own list, so the expected lists
            // have to follow that order too.
            if (status.unlocked) reported.push_back(status.id);
        }
        EXPECT_EQ(reported, c.reported) << c.stored;
    }
}

// The game's own start-up order: the Services scene makes the inventory service, whose start
// activates game services and reports at once, while a sign-in (automatic for a player signed in
// last time, or from the button) answers frames later.
TEST(PlayServiceManagerFlows, TheCarCollectionReachesTheAccountWhenASignInSucceedsAfterStartUp) {
    for (const bool automatic : {true, false}) {
        const platform::TemporaryDirectory data("rr-play");
        // A player signed in last time: the game's flag and the account's own memory of it.
        if (automatic) {
            // Written before the engine starts, so that the account already remembers the player
            // when the silent sign-in asks.
            ASSERT_TRUE(platform::WriteFileAtomically(data / "game_services.json",
                                                      R"({"signedIn":true,"achievements":[]})"));
        }
        AppRun run(data.Path(), "success");
        testing::StoreInventory(R"({"CarConfigs":[{"Id":"Jeep","State":1},{"Id":"Buggy","State":1}]})");
        // Has to be set before the scene is loaded, because the service made there activates game
        // services, and that is where the flag decides on a silent sign-in.
        if (automatic) run.Settings().SetInt(PlayServiceManager::kUserActiveKey, 1);
        RegisterGameContent(run.Headless().Engine());
        run.Headless().Engine().Scenes().LoadSceneNow(scenes::kServices, platform::LoadSceneMode::Additive);
        // In the button case the service's start passes in this frame with nobody signed in, so
        // the report it sends then is dropped.
        run.Headless().StepFrames(1);
        if (!automatic) PlayServiceManager::Instance().AutentificateUser();
        run.Headless().StepFrames(3);
        ASSERT_TRUE(PlayServiceManager::Instance().IsUserAutentificated()) << automatic;
        std::vector<std::string> reported;
        for (const platform::AchievementStatus& status : run.Client().Achievements()) {
            if (status.unlocked) reported.push_back(status.id);
        }
        // The achievement arrives in both cases, so the collection is reported again once a
        // sign-in succeeds. The report at the start alone would have been lost.
        EXPECT_EQ(reported, std::vector<std::string>{"achievement_good_start"})
            << (automatic ? "automatic" : "button");
        // Looks at the account's file too, since the list above could come from memory alone.
        const std::string file = platform::ReadFileText(run.Client().File()).value_or("");
        EXPECT_NE(file.find("achievement_good_start"), std::string::npos) << file;
    }
}

}  // namespace
}  // namespace rr
