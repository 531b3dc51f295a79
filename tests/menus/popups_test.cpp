/*
 * Drives the purchase, low-money and rate popups in a headless scene through the popup manager,
 * and reads the outcome from the popups, the stored settings or the log. A test usually builds the
 * scene, makes a request to the manager, steps time until the grow animation is over, and only
 * then taps or calls a popup. That order matters because a popup is locked while it opens or
 * closes and drops answers given in that time. The tests also pin the shared backdrop's fade, the
 * counters that decide when the rate offer appears, and what happens with no manager or with an
 * unfilled popup slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/popups_builder.h"
#include "menus/ui_confirm_car_purchase_popup_controller.h"
#include "menus/ui_confirm_level_purchase_popup_controller.h"
#include "menus/ui_low_money_popup_controller.h"
#include "menus/ui_popup_manager.h"
#include "menus/ui_rate_popup_controller.h"
#include "platform/log/log_capture.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "progression/app_stat.h"
#include "progression/car_info.h"
#include "progression/level_info.h"
#include "shell/localize.h"

namespace rr {
namespace {

// Opening takes one frame plus the 0.5 s grow; closing 0.5 s.
constexpr float kSettle = 0.7f;

// Shared set-up for the popup tests. It changes PATH for the whole process, so SetUp and TearDown
// have to stay a matched pair or later tests in the same binary would run with the wrong value.
class Popups : public testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Nothing may launch a browser from a test.
        savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // The last argument makes setenv replace a value that is already there; with 0 an existing
        // PATH would stay as it was.
        setenv("PATH", "", 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        MenuTest::TearDown();
    }

    UIPopupManager& BuildScene() {
        LoadBuiltScene("Popups", [](platform::Scene& scene) { BuildPopups(scene, 100); });
        Headless().StepFrames(1);  // the manager hides its popups when it starts
        UIPopupManager* manager = UIPopupManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Looks below PopupCanvas instead of using Find, which sees only active objects: a popup that
    // is hidden must be reachable too, for instance to check that it starts hidden.
    template <class T>
    T& Popup(const std::string& name) {
        platform::GameObject* root = GetEngine().FindObject("PopupCanvas");
        platform::GameObject* popup = root != nullptr ? root->FindChild(name) : nullptr;
        EXPECT_NE(popup, nullptr) << name;
        return *popup->GetComponent<T>();
    }
    // Both backdrop helpers go through Instance() on each call, so they read the manager of the
    // scene loaded at that moment.
    float BackdropAlpha() { return UIPopupManager::Instance()->BackgroundTilt()->Alpha(); }
    bool BackdropShown() { return UIPopupManager::Instance()->BackgroundTilt()->GetGameObject().ActiveSelf(); }

    // A copy, not the pointer from getenv, because a later setenv may invalidate that pointer.
    std::string savedPath;
};

// The level used as a purchase record; the confirm callback stores its Id, so "Desert" in the
// results proves that the record reached the callback.
LevelInfo Desert() {
    LevelInfo level;
    level.Id = "Desert";
    level.Price = 1500;
    return level;
}

// Walks one popup through its whole cycle: locked while growing, open for one answer, locked again
// while closing, then hidden and unlocked.
TEST_F(Popups, ConfirmIsIgnoredWhileOpeningThenRunsTheCallbackOnceAndCloses) {
    UIPopupManager& manager = BuildScene();
    auto& popup = Popup<UIConfirmLevelPurchasePopupController>("LevelConfirmPopup");
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf()) << "popups start hidden";

    std::vector<std::string> confirmed;
    manager.ShowConfirmPopup([&](const LevelInfo& level) { confirmed.push_back(level.Id); }, {}, Desert());
    EXPECT_TRUE(popup.Locked);
    Seconds(0.2f);  // growing: visible, still locked
    EXPECT_TRUE(popup.Locked);
    // The tap still counts as taken, since the button's click handler runs; it is the popup's lock
    // that drops the answer. That is why the check is on the callback list and not on Tap failing.
    EXPECT_TRUE(Tap("LevelConfirmOkButton"));
    EXPECT_TRUE(confirmed.empty()) << "a tap while opening does nothing";
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());

    // Together with the 0.2 s above this makes 0.9 s, well past the one frame and 0.5 s that
    // opening takes.
    Seconds(kSettle);
    EXPECT_FALSE(popup.Locked);
    EXPECT_NEAR(popup.GetTransform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(Tap("LevelConfirmOkButton"));
    EXPECT_EQ(confirmed, std::vector<std::string>{"Desert"});
    EXPECT_EQ(popup.Parameters, nullptr) << "emptied as the close begins";
    EXPECT_TRUE(popup.Locked);
    // Calls the popup directly, without the touch routing, so what is tested is the lock inside
    // Confirm itself and not whether a tap gets through.
    Popup<UIConfirmLevelPurchasePopupController>("LevelConfirmPopup").Confirm();  // closing: ignored
    EXPECT_EQ(confirmed.size(), 1u);
    Seconds(kSettle);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup.Locked);
}

TEST_F(Popups, CancelRunsOnlyTheCancelCallbackAndRecordsOfAnotherTypeRunNone) {
    UIPopupManager& manager = BuildScene();
    std::vector<std::string> calls;
    CarInfo buggy;
    buggy.Id = "Buggy";
    buggy.Price = 3000;
    // The type of the record selects the overload, and with it the popup: a CarInfo opens
    // CarConfirmPopup, a LevelInfo opens LevelConfirmPopup.
    manager.ShowConfirmPopup([&](const CarInfo&) { calls.push_back("open"); },
                             [&](const CarInfo& car) { calls.push_back("cancel " + car.Id); }, buggy);
    Seconds(kSettle);
    auto& popup = Popup<UIConfirmCarPurchasePopupController>("CarConfirmPopup");
    EXPECT_EQ(Find("CarConfirmPrice")->GetComponent<platform::ui::Text>()->GetText(), "3000");
    EXPECT_TRUE(Tap("CarConfirmCancelButton"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel Buggy"});
    Seconds(kSettle);

    // The car popup opened with a level record skips the callbacks and still closes.
    popup.Show(std::make_shared<OpenLevelPopupParameters>(Desert(), nullptr, nullptr), 0.5f);
    // Waits out the opening; a Confirm during it would be ignored, and the test would pass the
    // callback check without reaching the record type at all.
    Seconds(kSettle);
    popup.Confirm();
    // The single entry is the earlier "cancel Buggy"; the level record added nothing.
    EXPECT_EQ(calls.size(), 1u);
    Seconds(kSettle);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
}

TEST_F(Popups, TheBackdropFadesInOnEveryShowAndOutWhenAnyPopupBeginsToClose) {
    UIPopupManager& manager = BuildScene();
    EXPECT_FALSE(BackdropShown());
    manager.ShowMoneyWarningPopup(60);
    EXPECT_TRUE(BackdropShown());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    // Halfway through the 0.5 s animation. The wide bounds only ask for a value between the ends,
    // so the test doesn't depend on the exact curve.
    Seconds(0.25f);
    EXPECT_GT(BackdropAlpha(), 0.1f);
    EXPECT_LT(BackdropAlpha(), 0.45f);
    Seconds(kSettle);
    EXPECT_FLOAT_EQ(BackdropAlpha(), UIPopupManager::kBackdropAlpha);

    // A second popup over the first: the backdrop starts again from nothing; the first stays open.
    manager.ShowRatePopup();
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    Seconds(kSettle + 0.2f);
    EXPECT_TRUE(Popup<UILowMoneyPopupController>("LowMoneyPopup").GetGameObject().ActiveSelf());
    auto& rate = Popup<UIRatePopupController>("RatePopup");
    EXPECT_TRUE(rate.GetGameObject().ActiveSelf());

    // Closing at once still fades the backdrop out.
    rate.Rate();
    // Rate() hides its popup in the same call, with no shrink, yet the backdrop must still take
    // its time to fade.
    EXPECT_FALSE(rate.GetGameObject().ActiveSelf());
    Seconds(0.25f);
    EXPECT_LT(BackdropAlpha(), 0.4f);
    EXPECT_GT(BackdropAlpha(), 0.0f);
    Seconds(kSettle);
    // The low-money popup was never closed here, so the backdrop goes away even with another popup
    // still open.
    EXPECT_FALSE(BackdropShown());
}

TEST_F(Popups, TheLowMoneyTextShowsTheMissingCoins) {
    UIPopupManager& manager = BuildScene();
    manager.ShowMoneyWarningPopup(60);
    const std::string text = Find("LowMoneyPopupMessage")->GetComponent<platform::ui::Text>()->GetText();
    EXPECT_EQ(text, UILowMoneyPopupController::FormatDelta(Localize("PopupLowMoneyMessage"), 60));
    EXPECT_NE(text.find("60"), std::string::npos) << text;

    // Only the first {0} is replaced, and the amount must not be cut to 32 bits, whose signed
    // maximum is 2147483647.
    EXPECT_EQ(UILowMoneyPopupController::FormatDelta("Need {0} more, not {0}", 1234567890123), "Need 1234567890123 more, not {0}");
    EXPECT_EQ(UILowMoneyPopupController::FormatDelta("No number", 5), "No number");
}

// Answers the offer three times in a row. Later and Never close with the animation, hence the wait
// before each new request, while Rate closes at once.
TEST_F(Popups, TheRateAnswersAreStored) {
    UIPopupManager& manager = BuildScene();
    AppStat::SetIntCounter(AppStat::kCompletedGameplaySessionsKey, 7);
    auto& rate = Popup<UIRatePopupController>("RatePopup");
    platform::SettingsStore& settings = GetEngine().Settings();

    manager.ShowRatePopup();
    Seconds(kSettle);
    ASSERT_TRUE(Tap("RateLaterButton"));
    EXPECT_EQ(settings.GetString(UIRatePopupController::kStatusKey), "Later");
    // Later stores the run count at which to ask again: 7 completed sessions plus 12 gives 19.
    EXPECT_EQ(settings.GetInt(UIRatePopupController::kCountKey), 19);

    Seconds(kSettle);
    manager.ShowRatePopup();
    Seconds(kSettle);
    ASSERT_TRUE(Tap("RateNeverButton"));
    EXPECT_EQ(settings.GetString(UIRatePopupController::kStatusKey), "Never");

    Seconds(kSettle);
    manager.ShowRatePopup();
    Seconds(kSettle);
    platform::LogCapture log;
    ASSERT_TRUE(Tap("RateButton"));
    EXPECT_EQ(settings.GetString(UIRatePopupController::kStatusKey), "Done");
    EXPECT_FALSE(rate.GetGameObject().ActiveSelf()) << "closed at once";
    EXPECT_TRUE(log.Contains(rate.RateUrl())) << "the store page was asked for (no opener in the test)";
}

// Pins the limits of the offer. With nothing stored, 5 runs are too few and 6 are enough; after
// Later with a count of 19, 18 runs are too few and 19 are enough; Never and Done block it even at
// 20.
TEST_F(Popups, TheRateOfferFollowsTheStoredCounters) {
    struct Case {
        int completedRuns;
        int count;           // -1: not stored
        const char* status;  // nullptr: not stored
        bool offered;
    };
    for (const Case c : {Case{5, -1, nullptr, false}, Case{6, -1, nullptr, true}, Case{20, -1, "Never", false},
                         Case{20, -1, "Done", false}, Case{18, 19, "Later", false}, Case{19, 19, "Later", true}}) {
        platform::SettingsStore& settings = GetEngine().Settings();
        // Clears what the previous case stored; a leftover "Never" would otherwise suppress the
        // offer in the cases after it.
        settings.DeleteAll();
        // The counters have to be stored before BuildScene, as the offer is decided when the scene
        // starts and no request is made here.
        settings.SetInt(AppStat::kCompletedGameplaySessionsKey, c.completedRuns);
        if (c.count >= 0) settings.SetInt(UIRatePopupController::kCountKey, c.count);
        if (c.status != nullptr) settings.SetString(UIRatePopupController::kStatusKey, c.status);
        BuildScene();
        // The popup is still growing after 0.1 s, but its object is already active, and that is
        // all the check needs.
        Seconds(0.1f);
        EXPECT_EQ(Popup<UIRatePopupController>("RatePopup").GetGameObject().ActiveSelf(), c.offered)
            << c.completedRuns << " runs, count " << c.count << ", " << (c.status ? c.status : "-");
    }
}

TEST_F(Popups, WithoutAManagerTheRequestIsLoggedAndDropped) {
    LoadBuiltScene("Empty", [](platform::Scene& scene) { scene.CreateObject("Nothing"); });
    platform::LogCapture log;
    // Instance() itself writes the log line when it finds no manager, and returns nullptr.
    EXPECT_EQ(UIPopupManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("No popup manager object in scene!"));
}

TEST_F(Popups, AShowForAnEmptySlotLeavesTheScreenUsable) {
    LoadBuiltScene("OnlyBackdrop", [](platform::Scene& scene) {
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        UIPopupManagerDef def;
        // Only the backdrop is filled in; the popup slots of the definition keep their defaults,
        // so the request below has nothing to open.
        def.BackgroundTilt = &canvas.CreateChild("Tilt").AddComponent<platform::ui::RawImage>();
        canvas.AddComponent<UIPopupManager>(def);
    });
    platform::LogCapture log;
    UIPopupManager::Instance()->ShowMoneyWarningPopup(10);
    Seconds(0.1f);
    EXPECT_FALSE(UIPopupManager::Instance()->BackgroundTilt()->GetGameObject().ActiveSelf())
        << "a backdrop without its popup would take every touch for good";
    EXPECT_TRUE(log.Contains("not-enough-coins"));
}

}  // namespace
}  // namespace rr
