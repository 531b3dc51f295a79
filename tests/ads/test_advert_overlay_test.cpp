/*
 * Runs the test advert's overlay on its own and as the presenter behind the watch-advert button.
 * Show starts a countdown and later calls one of two callbacks, finished or skipped, depending on
 * whether the time runs out, the player skips or the overlay is destroyed. The fixture records
 * those calls in a list, so a repeated or misplaced answer shows up. The last test covers a
 * headless run, where no overlay is installed.
 */
#include "ads/test_advert_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/platform_dialogs.h"
#include "ads/ui_watch_ads_button.h"
#include "ads/watch_ads_button_builder.h"
#include "ads_ui_fixture.h"
#include "platform/localization/localization.h"
#include "platform/log/log_capture.h"
#include "platform/loop/time.h"
#include "platform/services/engine_services.h"
#include "platform/services/stored_answer_ui.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text.h"

namespace {

using rr::AdsType;
using rr::TestAdvertOverlay;

// The overlay on a surviving object of its own, and what it was told.
class TestAdvertOverlayTest : public ::testing::Test {
protected:
    TestAdvertOverlayTest() { overlay = &world.headless.CreateWith<TestAdvertOverlay>("PlatformDialogs"); }

    // Returns the overlay's own answer: false means that it refused because an advert is already
    // running.
    bool Show(float seconds) {
        return overlay->Show(
            seconds, [this] { calls.push_back("finished"); }, [this] { calls.push_back("skipped"); });
    }
    std::string Countdown() const {
        const platform::GameObject* label = world.headless.Find("AdCountdown");
        return label != nullptr ? label->GetComponent<platform::ui::Text>()->GetText() : "<none>";
    }

    ads_test::AdsUiWorld world;
    TestAdvertOverlay* overlay = nullptr;
    std::vector<std::string> calls;
};

// The label rounds the remaining time up: 3 at the start, 2 after one second, 1 after two. The
// last step of 1.05 s brings the total to 3.05 s, just past the end.
TEST_F(TestAdvertOverlayTest, TheCountdownRunsOnRealTimeAndEndsFinishedOnce) {
    ASSERT_TRUE(Show(3.0f));
    EXPECT_TRUE(calls.empty()) << "nothing is answered from inside Show";
    EXPECT_FALSE(Show(3.0f)) << "one advert at a time";
    EXPECT_EQ(Countdown(), "3");
    platform::Time::SetTimeScale(0.0f);  // a paused game does not hold the advert up
    world.headless.StepSeconds(1.0f);
    EXPECT_EQ(Countdown(), "2");
    world.headless.StepSeconds(1.0f);
    world.Screenshot("test_advert");
    EXPECT_EQ(Countdown(), "1");
    EXPECT_TRUE(calls.empty());
    world.headless.StepSeconds(1.05f);
    EXPECT_EQ(calls, std::vector<std::string>{"finished"});
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FALSE(world.Click("AdSkip")) << "the closing advert takes no more clicks";
    world.headless.StepSeconds(1.0f);
    // The time scale is a static setting shared with whatever runs next, so it is put back before
    // the test ends.
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"finished"});
    EXPECT_EQ(world.headless.Find("TestAdvert"), nullptr) << "the advert has gone";
}

TEST_F(TestAdvertOverlayTest, SkipEndsTheAdvertSkippedAndANewOneCanFollow) {
    ASSERT_TRUE(Show(5.0f));
    world.headless.StepSeconds(0.5f);  // it has popped in
    // The overlay is drawn over everything: the screen's corner is darkened.
    EXPECT_LT(world.Pixel(5, 5).r + world.Pixel(5, 5).g, 0.2f);
    ASSERT_TRUE(world.Click("AdSkip"));
    EXPECT_EQ(calls, std::vector<std::string>{"skipped"});
    // Longer than the five seconds the advert would have lasted, so a countdown still running
    // after the skip would have added "finished" by now.
    world.headless.StepSeconds(6.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"skipped"}) << "at most one answer";

    // In Russian too, every text of the advert is there.
    world.headless.Engine().GetLocalization().SetLanguage("ru");
    const platform::LogCapture log;
    ASSERT_TRUE(Show(1.0f));
    world.headless.StepSeconds(0.5f);
    world.Screenshot("test_advert_ru");
    EXPECT_FALSE(log.Contains("Missing localisation key"));
    // Together with the 0.5 s above this makes 1.1 s, past the one-second advert. The list still
    // holds the first advert's answer, hence two entries.
    world.headless.StepSeconds(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"skipped", "finished"}));
}

// The overlay presenting the ad network's rewarded video, from the watch-advert button to the reward.
TEST_F(TestAdvertOverlayTest, AsTheNetworksPresenterItDecidesTheRewardedVideosOutcome) {
    overlay->Install();
    // Set to the opposite of what the overlay will report, so the coins paid further down can only
    // come from the overlay's outcome.
    world.Answer("failed");  // the stored answer is for runs without a presenter
    rr::UIWatchAdsButton& button =
        rr::AddWatchAdsButton(*world.canvas, rr::ui::Placement::At({0.5f, 0.5f}, {0, 0}, {150, 150}));
    world.headless.StepSeconds(1.1f);

    ASSERT_TRUE(world.Click(button.GetGameObject()));
    ASSERT_TRUE(overlay->IsShowing());
    EXPECT_FALSE(world.Click(button.GetGameObject())) << "the advert covers the menu";
    world.headless.StepSeconds(1.0f);
    ASSERT_TRUE(world.Click("AdSkip"));
    // Gives a late reward the time to arrive and the network the time to load the next video,
    // which the following click needs.
    world.headless.StepSeconds(2.0f);
    EXPECT_EQ(world.Coins(), 0) << "a skipped video pays nothing";

    ASSERT_TRUE(world.Click(button.GetGameObject()));
    ASSERT_TRUE(overlay->IsShowing());
    world.headless.StepSeconds(5.2f);
    EXPECT_EQ(world.Coins(), 50);

    // Once the overlay goes, the network answers by itself again: from the stored setting.
    world.headless.StepSeconds(1.1f);
    world.headless.Engine().Destroy(overlay->GetGameObject());
    world.headless.StepFrames(1);
    world.Answer("finished");
    ASSERT_TRUE(world.Click(button.GetGameObject()));
    world.headless.StepSeconds(5.2f);
    EXPECT_EQ(world.Coins(), 100);
}

TEST_F(TestAdvertOverlayTest, EscapeSkipsTheAdvert) {
    ASSERT_TRUE(Show(5.0f));
    world.headless.StepSeconds(0.5f);
    platform::ui::FocusNavigator::Find()->Navigate(platform::NavigationKey::Right);
    ASSERT_NE(platform::ui::FocusNavigator::Find()->Focused(), nullptr);
    EXPECT_EQ(platform::ui::FocusNavigator::Find()->Focused()->Name(), "AdSkip") << "its one button";
    platform::ui::FocusNavigator::Find()->Navigate(platform::NavigationKey::Back);
    // Checked without another step: the Back key answers within the call, just as a click on the
    // skip button does.
    EXPECT_EQ(calls, std::vector<std::string>{"skipped"});
}

// Whoever asked for the advert still gets an answer when its object is destroyed in mid-countdown,
// and it is the one that pays nothing.
TEST_F(TestAdvertOverlayTest, AnAdvertCutShortByTheOverlayGoingCountsAsSkipped) {
    overlay->Install();
    ASSERT_TRUE(Show(5.0f));
    world.headless.Engine().Destroy(overlay->GetGameObject());
    world.headless.StepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"skipped"});
}

TEST(PlatformDialogsInstall, HeadlessRunsKeepTheStoredAnswers) {
    rr::testing::HeadlessEngine headless;
    platform::GameObject& object = headless.CreateObject("PlatformDialogs");
    rr::InstallPlatformDialogs(object);
    EXPECT_EQ(object.GetComponent<TestAdvertOverlay>(), nullptr);
    // The pointer form of dynamic_cast gives null for any other type, so this checks that the
    // services still answer from stored settings and did not receive drawn dialogs.
    EXPECT_NE(
        dynamic_cast<platform::StoredAnswerUi*>(&platform::EngineServices::Current().GameServices().Ui()),
        nullptr);
}

}  // namespace
