/*
 * Drives the drawn sign-in dialog, achievements screen and unlock notice inside a headless world,
 * the way a player meets them. Requests enter through PlayServiceManager or straight through the
 * dialogs object, clicks or navigation keys answer them, and the outcome is read back from the
 * recorded events and from the names, texts and sprites of the scene's objects. Dialogs open,
 * answer and close over several frames, so a check about what is on screen has to follow a step
 * long enough for that stage.
 */
#include "ads/game_services_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads_ui_fixture.h"
#include "platform/localization/localization.h"
#include "platform/log/log_capture.h"
#include "platform/render/sprite.h"
#include "platform/services/engine_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/achievement_ids.h"
#include "progression/play_service_manager.h"
#include "support/text_fit.h"

namespace {

using rr::PlayServiceManager;

// The game's services with the drawn dialogs installed, over the level menu's background.
class GameServicesDialogsTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because `made` is null afterwards and the tests
    // still need to reach the dialogs object. The world member already exists when this body runs,
    // so the services and the canvas used here come from its engine.
    GameServicesDialogsTest() {
        auto made = std::make_unique<rr::GameServicesDialogs>();
        dialogs = made.get();
        platform::EngineServices::Current().GameServices().SetUi(std::move(made));
        rr::ui::AddImage(*world.canvas, "MenuBackground", "Sprites/UI/title_background",
                         rr::ui::Placement::Fill());
        PlayServiceManager& manager = PlayServiceManager::Instance();
        // Both outcomes go into one list, so comparing the whole list checks which event came, how
        // often and in what order.
        manager.OnAutentificationComplete.Subscribe([this] { events.push_back("complete"); });
        manager.OnAutentificationFailed.Subscribe([this] { events.push_back("failed"); });
    }

    std::string TextOf(const std::string& name) const {
        const platform::GameObject* object = world.headless.Find(name);
        return object != nullptr ? object->GetComponent<platform::ui::Text>()->GetText() : "<none>";
    }
    // Counts the canvases instead of looking one up by name, so a second screen opened on top of
    // the first would show as 2.
    std::size_t Screens() {
        std::size_t count = 0;
        for (const platform::ui::Canvas* canvas :
             world.headless.Engine().FindObjectsOfType<platform::ui::Canvas>()) {
            count += canvas->GetGameObject().Name() == "AchievementsScreen" ? 1 : 0;
        }
        return count;
    }
    // Judges by the drawn cup, not by the service's own record: the row counts as unlocked when
    // its sprite equals the one loaded from the gold cup's path. The row must be on screen, as the
    // cup is used without a null check.
    bool Unlocked(int row) {
        const platform::GameObject* cup = world.headless.Find("Achievement" + std::to_string(row) + "Cup");
        const auto sprite = cup->GetComponent<platform::ui::Image>()->GetSprite();
        return sprite == platform::Sprite::Load("Sprites/UI/cup_gold");
    }

    // Comparing with an empty list makes a failure print the names of the texts that overflow. The
    // lower bound keeps the check from passing on an empty screen: six rows with a title, a
    // description and a state make 18 texts, and the count line alone already takes it past that.
    void ExpectEveryTextFits(const char* language) {
        const rr::testing::TextFit fit = rr::testing::CheckTextsFitTheirBoxes(world.headless.Engine());
        EXPECT_EQ(fit.overflowing, std::vector<std::string>{}) << language;
        EXPECT_GT(fit.checked, 18) << language;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    ads_test::AdsUiWorld world;
    // Not owned: the object was handed to the game services in the constructor.
    rr::GameServicesDialogs* dialogs = nullptr;
    std::vector<std::string> events;
};

// Cancel runs before confirm because a confirmed sign-in leaves the player signed in, and the
// second pass needs a dialog to appear as well.
TEST_F(GameServicesDialogsTest, TheSignInDialogAnswersWithThePlayersChoiceOnTheNextFrame) {
    struct Case {
        const char* button;
        bool signedIn;
        const char* event;
    };
    for (const Case c : {Case{"SignInCancel", false, "failed"}, Case{"SignInConfirm", true, "complete"}}) {
        events.clear();
        PlayServiceManager::Instance().AutentificateUser();
        world.headless.StepSeconds(0.3f);  // the dialog pops in
        ASSERT_NE(world.headless.Find("SignInDialog"), nullptr) << c.button;
        if (c.signedIn) world.Screenshot("sign_in_dialog");
        ASSERT_TRUE(world.Click(c.button)) << c.button;
        EXPECT_TRUE(events.empty()) << "the answer waits for the next frame";
        // Pressed in the same frame as the first choice, before its answer has gone out. If this
        // click were taken, one request could be answered twice.
        EXPECT_FALSE(world.Click(c.signedIn ? "SignInCancel" : "SignInConfirm")) << "one choice per dialog";
        world.headless.StepFrames(1);
        EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.button;
        EXPECT_EQ(PlayServiceManager::Instance().IsUserAutentificated(), c.signedIn) << c.button;
        world.headless.StepSeconds(0.4f);
        EXPECT_EQ(world.headless.Find("SignInDialog"), nullptr) << c.button;
        EXPECT_EQ(dialogs->PendingSignIns(), 0u);
    }
}

// The dialog object is destroyed directly, with no button pressed, so the request must be settled
// by the removal itself. Otherwise whoever asked would wait for an answer and the sign-in would
// stay pending.
TEST_F(GameServicesDialogsTest, ADialogRemovedWithoutAChoiceCancels) {
    PlayServiceManager::Instance().AutentificateUser();
    world.headless.StepFrames(1);
    platform::GameObject* dialog = world.headless.Find("SignInDialog");
    ASSERT_NE(dialog, nullptr);
    world.headless.Engine().Destroy(*dialog);
    world.headless.StepFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_EQ(dialogs->PendingSignIns(), 0u);
}

TEST_F(GameServicesDialogsTest, TheAchievementsScreenListsAllSixWithTheirStateAndCloses) {
    // Not signed in yet: the sign-in dialog comes first, then the screen.
    PlayServiceManager::Instance().ShowAch();
    world.headless.StepSeconds(0.3f);
    ASSERT_TRUE(world.Click("SignInConfirm"));
    world.headless.StepSeconds(0.4f);
    ASSERT_EQ(Screens(), 1u) << "opened once the player signed in";
    EXPECT_EQ(TextOf("AchievementsCount"), "0 / 6");
    ASSERT_TRUE(world.Click("AchievementsClose"));
    EXPECT_FALSE(world.Click("AchievementsClose")) << "closing";
    world.headless.StepSeconds(0.4f);
    EXPECT_EQ(Screens(), 0u);

    // Two achievements are reported as earned outright and the third gets 40 percent through the
    // service itself, so the list has to show unlocked, partial and counted rows side by side.
    PlayServiceManager::Instance().ReportArchivement(rr::AchievementIds::achievement_good_start);
    PlayServiceManager::Instance().ReportArchivement(rr::AchievementIds::achievement_big_collector);
    platform::EngineServices::Current().GameServices().ReportProgress(
        rr::AchievementIds::achievement_garage_tuner, 40.0);
    PlayServiceManager::Instance().ShowAch();
    world.headless.StepSeconds(0.5f);
    world.Screenshot("achievements_screen");

    // What earns each, and the counted ones' progress from the one car the player owns.
    const auto& all = rr::AchievementIds::kAll;
    const platform::Localization& texts = world.headless.Engine().GetLocalization();
    // In the order of kAll. Rows 0 and 3 are the two reported as earned, row 1 is the 40 percent
    // one, and the rest count the single owned car against targets of 4, 8 and 10.
    const char* const states[] = {"Unlocked", "40%", "1 of 4 cars", "Unlocked", "1 of 8 cars", "1 of 10 cars"};
    for (int row = 0; row < static_cast<int>(all.size()); ++row) {
        const std::string name = "Achievement" + std::to_string(row);
        const auto& entry = all[static_cast<std::size_t>(row)];
        EXPECT_EQ(TextOf(name + "Title"), texts.Text(entry.titleKey)) << row;
        EXPECT_EQ(TextOf(name + "Description"), texts.Text(entry.descriptionKey)) << row;
        EXPECT_EQ(Unlocked(row), row == 0 || row == 3) << row;
        EXPECT_EQ(TextOf(name + "State"), states[row]) << row;
    }
    // Rows are numbered from 0, so Achievement5 is the last one and a seventh row would carry this
    // name.
    EXPECT_EQ(world.headless.Find("Achievement6Title"), nullptr);
    EXPECT_EQ(TextOf("AchievementsCount"), "2 / 6");
    ExpectEveryTextFits("en");
    ASSERT_TRUE(world.Click("AchievementsClose"));
    world.headless.StepSeconds(0.4f);
    EXPECT_EQ(Screens(), 0u);

    world.headless.StepSeconds(1.8f);
    EXPECT_EQ(world.headless.Find("AchievementToast"), nullptr) << "the unlock notices have gone";

    // In Russian too, every text of the screen is there and fits.
    world.headless.Engine().GetLocalization().SetLanguage("ru");
    // Starts capturing just before the screen is built again, so a missing key reported here comes
    // from the Russian texts.
    const platform::LogCapture log;
    PlayServiceManager::Instance().ShowAch();
    world.headless.StepSeconds(0.5f);
    world.Screenshot("achievements_screen_ru");
    EXPECT_FALSE(log.Contains("Missing localisation key"));
    EXPECT_EQ(TextOf("Achievement0State"), texts.Text("GameServicesAchievementUnlocked"));
    // Written out instead of looked up, which also checks that the numbers are put into the
    // translated pattern.
    EXPECT_EQ(TextOf("Achievement2State"), "1 из 4 машин");
    EXPECT_EQ(TextOf("Achievement5Description"), texts.Text("AchievementMegaCollectorDescription"));
    // The unlock notice of the longest title, over the screen.
    platform::AchievementStatus newbie;
    // Filled in by hand and passed straight to the dialogs, so the notice is shown without
    // reporting another achievement.
    newbie.id = "achievement_newby_collector";
    newbie.titleKey = "AchievementNewbyCollectorTitle";
    newbie.unlocked = true;
    dialogs->ShowUnlocked(newbie);
    world.headless.StepSeconds(0.5f);
    world.Screenshot("achievement_toast_ru");
    EXPECT_EQ(TextOf("AchievementToastHeading"), texts.Text("GameServicesAchievementToast"));
    ExpectEveryTextFits("ru");
}

// The keyboard's way through the dialogs: the arrows reach both choices, Escape declines the
// sign-in, Enter confirms it, and Escape closes the achievements screen.
TEST_F(GameServicesDialogsTest, TheDialogsAreWalkedAndLeftWithTheKeys) {
    platform::ui::FocusNavigator& keys = *platform::ui::FocusNavigator::Find();
    const auto focusedName = [&keys] { return keys.Focused() != nullptr ? keys.Focused()->Name() : ""; };
    // Collects the names that four presses of Right land on. That is more presses than either
    // dialog has buttons, so the focus comes round again and the set drops the repeats. A control
    // outside the dialog would turn up as an extra name.
    const auto walk = [&] {
        std::set<std::string> visited;
        for (int i = 0; i < 4; ++i) {
            keys.Navigate(platform::NavigationKey::Right);
            visited.insert(focusedName());
        }
        return visited;
    };

    PlayServiceManager::Instance().AutentificateUser();
    world.headless.StepSeconds(0.3f);
    EXPECT_EQ(walk(), (std::set<std::string>{"SignInCancel", "SignInConfirm"}));
    keys.Navigate(platform::NavigationKey::Back);
    world.headless.StepSeconds(0.4f);
    EXPECT_EQ(events, std::vector<std::string>{"failed"}) << "Escape declines";
    EXPECT_EQ(world.headless.Find("SignInDialog"), nullptr);

    PlayServiceManager::Instance().ShowAch();
    world.headless.StepSeconds(0.3f);
    // Where the focus starts is not assumed: it moves on until it reaches the confirm button,
    // giving up after four presses.
    for (int i = 0; i < 4 && focusedName() != "SignInConfirm"; ++i) keys.Navigate(platform::NavigationKey::Right);
    ASSERT_EQ(focusedName(), "SignInConfirm");
    keys.Navigate(platform::NavigationKey::Press);
    world.headless.StepSeconds(0.4f);
    ASSERT_EQ(Screens(), 1u) << "Enter signed in and the screen opened";
    EXPECT_EQ(walk(), std::set<std::string>{"AchievementsClose"});
    keys.Navigate(platform::NavigationKey::Back);
    world.headless.StepSeconds(0.4f);
    EXPECT_EQ(Screens(), 0u) << "Escape closed the screen";
}

}  // namespace
