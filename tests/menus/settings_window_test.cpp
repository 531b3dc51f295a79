/*
 * Opens the settings window from the level menu and checks its controls by tapping them and then
 * comparing captions, stored settings and the state of the services behind them. Each test first
 * stores the settings it depends on, then builds the menu and opens the window, so that the
 * controls come up with those values. Captions are compared with Localize() in the language
 * current at that moment, not with fixed strings. The sign-in tests choose the outcome through a
 * stored answer, which arrives some frames after the tap. The last test opens the window and the
 * popups together to check that their texts fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/ui_controls_hint_controller.h"
#include "menu_fixture.h"
#include "menus/level_menu_scene.h"
#include "menus/ui_panel_window.h"
#include "menus/ui_popup_manager.h"
#include "platform/localization/localization.h"
#include "platform/services/engine_services.h"
#include "platform/services/local_game_services.h"
#include "platform/services/stored_answer_ui.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/car_info.h"
#include "progression/level_info.h"
#include "progression/play_service_manager.h"
#include "shell/localize.h"
#include "shell/sound_manager.h"
#include "support/text_fit.h"

namespace rr {
namespace {

class SettingsWindow : public testing::MenuTest {
protected:
    // May be called more than once in a test: it registers and loads the menu again under the same
    // name, and the loops below use that to start each case from a fresh menu.
    void OpenMenu() {
        LoadBuiltScene("LevelMenu", BuildLevelMenu);
        Headless().StepFrames(2);
    }
    void OpenSettings() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and reports its own failures too.
        ASSERT_TRUE(Tap("SettingsButton"));
        Headless().StepSeconds(0.6f);
    }
    std::string Text(const std::string& name) {
        auto* text = FindComponent<platform::ui::Text>(name);
        return text != nullptr ? text->GetText() : "<none>";
    }
};

TEST_F(SettingsWindow, OpensFromTheMenuAndClosesWithItsButton) {
    OpenMenu();
    // Find returns only active objects, so nullptr means that the panel isn't showing, not that it
    // doesn't exist.
    EXPECT_EQ(Find("SettingsPanel"), nullptr) << "closed at first";
    OpenSettings();
    ASSERT_NE(Find("SettingsPanel"), nullptr);
    EXPECT_EQ(Text("SettingsTitle"), Localize("MenuSettings"));
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    Headless().StepSeconds(0.6f);
    EXPECT_EQ(Find("SettingsPanel"), nullptr);
    EXPECT_EQ(Find("SettingsWindow"), nullptr);
}

// The controls hint, seen on the first run, is asked for again from here; the caption says which.
TEST_F(SettingsWindow, TheControlsHintButtonShowsTheHintAgainAtTheNextStart) {
    // Set before the menu opens, so the window starts from the state after a first run: seen gives
    // the Off caption, not seen the On caption. Each tap below flips the flag and the caption
    // together.
    UIControlsHintController::SetSeen(true);
    OpenMenu();
    OpenSettings();
    EXPECT_EQ(Text("ControlsHintButtonCaption"), Localize("MenuControlsHintOff"));
    ASSERT_TRUE(Tap("ControlsHintButton"));
    EXPECT_FALSE(UIControlsHintController::Seen());
    EXPECT_EQ(Text("ControlsHintButtonCaption"), Localize("MenuControlsHintOn"));
    ASSERT_TRUE(Tap("ControlsHintButton"));
    EXPECT_TRUE(UIControlsHintController::Seen());
    EXPECT_EQ(Text("ControlsHintButtonCaption"), Localize("MenuControlsHintOff"));
}

TEST_F(SettingsWindow, TheSlidersShowTheStoredVolumesAndAFingerChangesThem) {
    GetEngine().Settings().SetFloat("MusicVolume", 0.25f);
    OpenMenu();
    OpenSettings();
    auto* music = FindComponent<platform::ui::Slider>("MusicSlider");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Value(), 0.25f);
    // No effects volume was stored, so its slider shows the default of 1.
    EXPECT_FLOAT_EQ(FindComponent<platform::ui::Slider>("SfxSlider")->Value(), 1.0f);
    // A finger pressed at four fifths of the track (the slider takes the press itself).
    const platform::ui::Rect track = music->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect();
    // The point is in screen coordinates: for a track 200 wide that starts at x = 100, the press
    // lands at x = 260, halfway up the track.
    platform::ui::UiSystem::Current().ClickAt({track.XMin() + track.width * 0.8f, track.y + track.height * 0.5f});
    Headless().StepFrames(1);
    EXPECT_NEAR(music->Value(), 0.8f, 0.06f);
    // Compared with the slider's own value and not with 0.8, since the slider may settle up to
    // 0.06 away from the pressed point while the sound manager has to match it exactly.
    EXPECT_FLOAT_EQ(SoundManager::Instance().MusicVolume(), music->Value());
}

TEST_F(SettingsWindow, TheLanguageButtonSwitchesEveryShownTextAtOnce) {
    OpenMenu();
    OpenSettings();
    ASSERT_EQ(GetEngine().GetLocalization().CurrentLanguage(), "en");
    // Kept as a copy from before the switch, to prove that the text really changes and that a
    // second tap brings it back.
    const std::string englishTitle = Text("SettingsTitle");
    ASSERT_TRUE(Tap("LanguageButton"));
    EXPECT_EQ(GetEngine().GetLocalization().CurrentLanguage(), "ru");
    EXPECT_EQ(GetEngine().Settings().GetString("lang"), "ru");
    // Localize already answers in Russian here. This check alone would also pass if both languages
    // had the same text, so the next one compares with the English title.
    EXPECT_EQ(Text("SettingsTitle"), Localize("MenuSettings"));
    EXPECT_NE(Text("SettingsTitle"), englishTitle);
    EXPECT_EQ(Text("LanguageButtonCaption"), Localize("MenuLanguage"));
    EXPECT_EQ(Text("SignInButtonCaption"), Localize("MenuSignIn"));
    EXPECT_EQ(Text("PlayButtonCaption"), Localize("MenuPlayButton"));
    EXPECT_EQ(Text("Title"), Localize("LevelMeadowName")) << "the cards too";
    ASSERT_TRUE(Tap("LanguageButton"));
    EXPECT_EQ(Text("SettingsTitle"), englishTitle);
}

TEST_F(SettingsWindow, TheSignInButtonFollowsTheAccountAndUnlocksWithEachOutcome) {
    struct Case {
        const char* answer;
        bool signedIn;
    };
    // Failure has to come first: success leaves the account signed in, and the sign-out steps
    // after the loop start from that.
    for (const Case c : {Case{"failure", false}, Case{"success", true}}) {
        GetEngine().Settings().SetString(platform::StoredAnswerUi::kAnswerKey, c.answer);
        OpenMenu();
        OpenSettings();
        EXPECT_EQ(Text("SignInButtonCaption"), Localize("MenuSignIn")) << c.answer;
        ASSERT_TRUE(Tap("SignInButton"));
        // No frame has run since the first tap, so the answer is still pending and the button must
        // refuse the second one.
        EXPECT_FALSE(Tap("SignInButton")) << "locked until the answer comes";
        Headless().StepFrames(2);
        EXPECT_EQ(PlayServiceManager::Instance().IsUserAutentificated(), c.signedIn) << c.answer;
        EXPECT_EQ(Text("SignInButtonCaption"), Localize(c.signedIn ? "MenuSignOut" : "MenuSignIn")) << c.answer;
        // The -1 is the fallback for a missing key. A failed sign-in stores nothing and reads -1,
        // a successful one stores 1, and the sign-out below stores 0.
        EXPECT_EQ(GetEngine().Settings().GetInt(PlayServiceManager::kUserActiveKey, -1), c.signedIn ? 1 : -1);
    }
    ASSERT_TRUE(Tap("SignInButton"));  // signed in: signs out
    Headless().StepFrames(1);
    EXPECT_FALSE(PlayServiceManager::Instance().IsUserAutentificated());
    EXPECT_EQ(Text("SignInButtonCaption"), Localize("MenuSignIn"));
    EXPECT_EQ(GetEngine().Settings().GetInt(PlayServiceManager::kUserActiveKey, -1), 0);
}

TEST_F(SettingsWindow, TheAchievementsButtonSignsInFirstAndOpensTheScreenOnlyOnSuccess) {
    GetEngine().Settings().SetString(platform::StoredAnswerUi::kAnswerKey, "failure");
    OpenMenu();
    OpenSettings();
    // Reads the counter anew on each call. The cast to a reference throws std::bad_cast if the
    // interface in use is of another type, so a wrong set-up can't pass as zero screens.
    auto screens = [] {
        return dynamic_cast<platform::StoredAnswerUi&>(platform::EngineServices::Current().GameServices().Ui())
            .AchievementScreensShown();
    };
    ASSERT_TRUE(Tap("AchievementsButton"));
    Headless().StepFrames(2);
    EXPECT_EQ(screens(), 0u);
    GetEngine().Settings().SetString(platform::StoredAnswerUi::kAnswerKey, "success");
    ASSERT_TRUE(Tap("AchievementsButton"));
    Headless().StepFrames(2);
    // One tap does both steps: the account was still signed out after the failure, so the tap
    // signs in and then opens the screen.
    EXPECT_EQ(screens(), 1u);
    EXPECT_TRUE(PlayServiceManager::Instance().IsUserAutentificated());
}

// Every word of the menu, its settings and its popups, with long numbers, inside its box.
TEST_F(SettingsWindow, EveryTextFitsItsBoxInBothLanguages) {
    for (const char* language : {"en", "ru"}) {
        // The language is set before the menu is built, so its texts are made in that language
        // from the start.
        ASSERT_TRUE(GetEngine().GetLocalization().SetLanguage(language));
        OpenMenu();
        OpenSettings();
        UIPopupManager* popups = UIPopupManager::Instance();
        // The popups are opened one over the other and none is closed, so they are all up when the
        // boxes are checked.
        popups->ShowMoneyWarningPopup(24999);
        popups->ShowRatePopup();
        popups->ShowMessagePopup(Localize("PopupLowMoneyTitle"), Localize("PopupRateMessage"));
        LevelInfo level;
        popups->ShowConfirmPopup([](const LevelInfo&) {}, {}, level);
        CarInfo car;
        car.Price = 250000;
        popups->ShowConfirmPopup([](const CarInfo&) {}, {}, car);
        Headless().StepSeconds(0.8f);
        if (auto* balance = FindComponent<platform::ui::Text>("CoinBalanceLabel")) balance->SetText("9999999");

        const testing::TextFit fit = testing::CheckTextsFitTheirBoxes(GetEngine());
        EXPECT_EQ(fit.overflowing, std::vector<std::string>{}) << language;
        // Guards against an empty pass: if few or no texts were found, the list of overflowing
        // ones would be empty as well.
        EXPECT_GT(fit.checked, 30) << language;
    }
}

}  // namespace
}  // namespace rr
