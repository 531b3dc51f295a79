#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/ui_auto_scroll_controller.h"
#include "menus/ui_change_language_button.h"
#include "menus/ui_flash_tween.h"
#include "menus/ui_goto_scene_button.h"
#include "menus/ui_goto_url_button.h"
#include "menus/ui_rotation_tween.h"
#include "menus/ui_simple_button.h"
#include "menus/ui_sound_slider_controller.h"
#include "menus/ui_start_button.h"
#include "platform/localization/localization.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "shell/scene_loader.h"
#include "shell/sound_manager.h"
#include "shell/ui_kit/nodes.h"

namespace rr {
namespace {

class Buttons : public testing::MenuTest {
protected:
    // A canvas with one full-size button of type T (built from args) named "Button".
    template <class T, class... Args>
    T& MakeButton(Args&&... args) {
        platform::GameObject& canvas = ui::MakeCanvas("Canvas", 0);
        platform::GameObject& node = ui::Node(canvas, "Button", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {300, 200}));
        node.AddComponent<platform::ui::Image>();
        T& button = node.AddComponent<T>(std::forward<Args>(args)...);
        // A frame passes before the button is handed out, so a test can tap it at once.
        Headless().StepFrames(1);
        return button;
    }
    // Registers a stand-in scene whose only object is named after it.
    void RegisterMarkerScene(const std::string& name) {
        // The name is captured by value because the builder runs later, when the scene is loaded,
        // and the caller's string may be gone by then.
        GetEngine().Scenes().Register(name, [name](platform::Scene& scene) { scene.CreateObject(name + "Marker"); });
    }
    // Needs both signs: the marker shows that the right scene was built, the idle loader that the
    // load is over. False if that takes more than 5 seconds.
    bool Loaded(const std::string& name) {
        return Headless().StepUntil(
            [&] { return Find(name + "Marker") != nullptr && !SceneLoader::Instance().InProgress(); }, 5.0f);
    }
};

TEST_F(Buttons, ASubscriberRunsForEveryAcceptedClickAndNoneWhileLockedOrLoading) {
    auto& button = MakeButton<UISimpleButton>();
    int clicks = 0;
    button.OnClickEvent.Subscribe([&](const platform::ui::PointerEvent&) { ++clicks; });
    EXPECT_TRUE(Tap("Button"));
    EXPECT_EQ(clicks, 1);

    RegisterMarkerScene("Elsewhere");
    SceneLoader::Instance().LoadLevel("Elsewhere", false);
    ASSERT_TRUE(SceneLoader::Instance().InProgress());
    // Unlike the locked case, nothing was done to the button itself: the running load alone makes
    // it refuse.
    EXPECT_FALSE(Tap("Button"));
    EXPECT_EQ(clicks, 1) << "refused while a scene loads";
}

TEST_F(Buttons, TheSceneButtonLoadsOnceAndStaysLocked) {
    RegisterMarkerScene("Target");
    auto& button = MakeButton<UIGotoSceneButton>("Target", false);
    int clicks = 0;
    button.OnClickEvent.Subscribe([&](const platform::ui::PointerEvent&) { ++clicks; });
    EXPECT_TRUE(Tap("Button"));
    EXPECT_TRUE(button.IsLocked());
    // Sent straight to the button instead of through Tap, so it is the button's own lock that has
    // to stop it. The count stays at 1.
    button.OnPointerClick({});  // a second tap, even once the load has finished
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Loaded("Target"));
}

TEST_F(Buttons, TheStartButtonStartsTheSelectedLevelOrElseTheFirstOne) {
    RegisterMarkerScene("Level_Meadow");
    RegisterMarkerScene("Level_Desert");
    MakeButton<UIStartButton>();
    // Guards the first half of the test: with a level already selected, the fallback to the first
    // one would never be tried.
    ASSERT_EQ(GameplayContext::Instance().SelectedLevel(), nullptr);
    EXPECT_TRUE(Tap("Button"));
    EXPECT_TRUE(Loaded("Level_Meadow")) << "nothing selected: the first level of the catalogue";

    const LevelSettings* levels = LevelSettings::Instance();
    // Desert is not the first level of the catalogue, so loading it shows that the selection wins
    // over the fallback.
    GameplayContext::Instance().SetSelectedLevel(levels->GetLevelInfoById("Desert"));
    MakeButton<UIStartButton>();
    EXPECT_TRUE(Tap("Button"));
    EXPECT_TRUE(Loaded("Level_Desert"));
}

TEST(UrlButton, PrefersTheAndroidAddress) {
    struct Case {
        const char* url;
        const char* android;
        const char* opened;
    };
    // The Android address wins when there is one, an empty one falls back to the general address,
    // and with both empty the result is empty. The iOS address is given in every case and expected
    // in none.
    for (const Case c : {Case{"https://a.example", "https://b.example", "https://b.example"},
                         Case{"https://a.example", "", "https://a.example"}, Case{"", "", ""}}) {
        const UIGotoUrlButton button(c.url, "https://ios.example", c.android);
        EXPECT_EQ(button.TargetUrl(), c.opened) << c.url << " / " << c.android;
    }
}

TEST_F(Buttons, TheLanguageButtonCyclesThroughItsListAndStoresTheChoice) {
    platform::Localization& localization = GetEngine().GetLocalization();
    auto& toggle = Headless().CreateWith<UIChangeLanguageButton>("Language");
    struct Case {
        const char* from;
        const char* to;
    };
    // Going from en to ru and straight back means the list wraps round after two entries. Each
    // case sets its own starting language, so neither depends on the other, and the choice has to
    // reach the settings as well as the running localization.
    for (const Case c : {Case{"en", "ru"}, Case{"ru", "en"}}) {
        ASSERT_TRUE(localization.SetLanguage(c.from));
        toggle.ChangeNextLanguage();
        EXPECT_EQ(localization.CurrentLanguage(), c.to) << c.from;
        EXPECT_EQ(GetEngine().Settings().GetString("lang"), c.to) << c.from;
    }
    toggle.langList = {"ru"};  // a current language missing from the list goes to its first
    ASSERT_TRUE(localization.SetLanguage("en"));
    toggle.ChangeNextLanguage();
    EXPECT_EQ(localization.CurrentLanguage(), "ru");
}

TEST_F(Buttons, AVolumeSliderShowsTheStoredVolumeAndAppliesMovesAtOnce) {
    // Stored before the controllers exist, because they take the slider's starting value from
    // here. The two volumes differ, so a controller reading the other one's key would show.
    GetEngine().Settings().SetFloat("MusicVolume", 0.3f);
    GetEngine().Settings().SetFloat("SfxVolume", 0.6f);
    platform::GameObject& canvas = ui::MakeCanvas("Canvas", 0);
    auto& music = ui::Node(canvas, "Music", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {400, 80})).AddComponent<platform::ui::Slider>();
    canvas.AddComponent<UISoundSliderController>(&music, SoundType::Music);
    auto& sfx = ui::Node(canvas, "Sfx", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {400, 80})).AddComponent<platform::ui::Slider>();
    canvas.AddComponent<UISoundSliderController>(&sfx, SoundType::Sfx);
    Headless().StepFrames(1);
    EXPECT_FLOAT_EQ(music.Value(), 0.3f);
    EXPECT_FLOAT_EQ(sfx.Value(), 0.6f);

    music.SetValue(0.8f);
    // No frame is stepped after SetValue: the sound manager and the stored setting have to follow
    // within the call itself. The effects volume must not move along with the music.
    EXPECT_FLOAT_EQ(SoundManager::Instance().MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(GetEngine().Settings().GetFloat("MusicVolume"), 0.8f);
    EXPECT_FLOAT_EQ(SoundManager::Instance().SfxVolume(), 0.6f);
}

TEST_F(Buttons, TheAutoScrollingListRestartsFromTheTopWithinTheFrameItReachesTheBottom) {
    platform::GameObject& canvas = ui::MakeCanvas("Canvas", 0);
    platform::GameObject& view = ui::Node(canvas, "View", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {400, 300}));
    platform::GameObject& content = ui::Node(view, "Content", ui::Placement::At({0.5f, 1.0f}, {0, -600}, {400, 1200}));
    auto& scroll = view.AddComponent<platform::ui::ScrollRect>();
    scroll.SetContent(&platform::ui::RectTransformOf(content));
    scroll.Horizontal = false;
    scroll.Vertical = true;
    view.AddComponent<UIAutoScrollController>(&scroll, 0.5f);  // bottom after 2 s
    Headless().StepFrames(1);
    // Position 1 is the top and 0 the bottom. One frame at 0.5 per second takes off 0.5 / 60,
    // about 0.0083; the extra frame still shows in the check after the full second, which expects
    // about 0.4917.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 0.5f / 60.0f, 1e-3f);
    Headless().StepSeconds(1.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f - 0.5f / 60.0f, 1e-3f);
    float lowest = 1.0f;
    bool wrapped = false;
    // From 0.4917 the bottom is 59 frames away, so 70 frames are sure to include the restart.
    for (int frame = 0; frame < 70; ++frame) {
        const float before = scroll.VerticalNormalizedPosition();
        Headless().StepFrames(1);
        const float after = scroll.VerticalNormalizedPosition();
        lowest = std::min(lowest, after);
        // The list otherwise only moves down, so a position higher than the frame before can only
        // be the jump back to the top.
        wrapped = wrapped || after > before;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GT(lowest, 0.0f) << "never shown at or below the bottom";
}

TEST_F(Buttons, TheFlashPulsesToGreyAndBackAndTheSpinnerTurnsSteadily) {
    platform::GameObject& canvas = ui::MakeCanvas("Canvas", 0);
    platform::GameObject& glow = ui::Node(canvas, "Glow", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
    auto& image = glow.AddComponent<platform::ui::Image>();
    glow.AddComponent<UIFlashTween>();
    glow.AddComponent<UIRotationTween>();
    Headless().StepSeconds(1.0f);
    // One second is half a pulse, the darkest point at 0.75; after the second one the colour is
    // back at full white.
    EXPECT_NEAR(image.GetColor().r, 0.75f, 0.03f);
    // The spinner turns 50 degrees per second, or about 0.83 per frame, so the tolerance allows
    // for one frame more or less.
    EXPECT_NEAR(glow.GetTransform().LocalRotation(), 50.0f, 1.0f);
    Headless().StepSeconds(1.0f);
    EXPECT_NEAR(image.GetColor().r, 1.0f, 0.03f);
    EXPECT_NEAR(image.GetColor().a, 1.0f, 1e-4f);
    EXPECT_NEAR(glow.GetTransform().LocalRotation(), 100.0f, 1.5f);

    platform::Time::SetTimeScale(0.0f);
    // A spinner on real time would stand near 150 degrees after this second; with the time scale
    // at 0 it has to stay at 100.
    Headless().StepSeconds(1.0f);
    EXPECT_NEAR(glow.GetTransform().LocalRotation(), 100.0f, 1.5f) << "game time";
    platform::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace rr
