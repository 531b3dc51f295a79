/*
 * Assembles the settings window from a full-canvas backdrop and a centred panel. The window
 * controller sits on the canvas object and gets the backdrop and the panel's popup controller; the
 * close button and the backdrop both lead to its Close. The panel holds two volume rows made by
 * one helper and, below them, a row of three captioned round buttons. Click handlers refer to
 * components of this same window by reference, so they depend on those components staying alive.
 */
#include "menus/settings_panel_builder.h"

#include "menus/menu_buttons.h"
#include "menus/ui_arch_button.h"
#include "menus/ui_change_language_button.h"
#include "menus/ui_localized_text.h"
#include "menus/ui_panel_window.h"
#include "menus/ui_play_service_button.h"
#include "menus/ui_popup_controller.h"
#include "menus/ui_simple_button.h"
#include "menus/ui_sound_slider_controller.h"
#include "platform/scenes/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {

using platform::GameObject;
using platform::ui::TextAnchor;

constexpr platform::Vector2 kPanelSize{1040.0f, 720.0f};  // canvas units
constexpr float kSliderWidth = 540.0f;
constexpr float kSliderHeight = 96.0f;                     // the touch target
// 540 / 480 = 1.125, so the art keeps its proportions: a height of 48 becomes 54. Every length
// measured on the art has to be multiplied by this.
constexpr float kTrackScale = kSliderWidth / 480.0f;       // slider art is 480 × 48

// A volume row: the icon, the word and a slider tied to one volume.
void AddVolumeRow(GameObject& panel, const std::string& name, const char* icon, const char* key, float y,
                  SoundType soundType) {
    // The name is the prefix of the row's objects: "Music" gives "MusicIcon", "MusicWord" and
    // "MusicSlider". All three share y, so a row moves as a whole.
    ui::AddPicture(panel, name + "Icon", icon, ui::Placement::At({0.5f, 0.5f}, {-420.0f, y}, {76.0f, 76.0f}));
    menus::Localized(ui::AddPanelText(panel, name + "Word", "", 44.0f,
                                      ui::Placement::At({0.5f, 0.5f}, {-250.0f, y}, {230.0f, 70.0f}),
                                      TextAnchor::MiddleLeft),
                     key);

    // The root is 96 high and the visible track 54, so a finger may land 21 units above or below
    // the track and still hit the slider.
    GameObject& root = ui::Node(panel, name + "Slider", ui::Placement::At({0.5f, 0.5f}, {150.0f, y}, {kSliderWidth, kSliderHeight}));
    // A clear graphic over the whole row height takes the touches for the slider.
    root.AddComponent<platform::ui::Image>().SetColor(platform::Color::Clear());
    GameObject& track = ui::Node(root, "Track", ui::Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {kSliderWidth, 48.0f * kTrackScale}));
    ui::AddPicture(track, "Back", "Sprites/UI/slider_back", ui::Placement::Fill());
    // The slider stretches a filled picture over its parent and crops it at the value.
    platform::ui::Image& fill =
        ui::AddPicture(track, "Fill", "Sprites/UI/slider_fill", ui::Placement::Fill());
    fill.Type = platform::ui::ImageType::Filled;
    // The knob's centre runs from x 20 to 460 of the 480-unit track.
    ui::Placement area = ui::Placement::Fill();
    // The size is relative to the filled parent here: −40 × 1.125 = −45 leaves 495 of the 540
    // units, which is the knob's travel of 440 art units at the same scale.
    area.size = {-40.0f * kTrackScale, 0.0f};
    GameObject& handleArea = ui::Node(root, "HandleArea", area);
    ui::Placement knob;
    // The height is given as a difference from the row: 84 − 96 = −12. Writing it with
    // kSliderHeight keeps the knob 84 high when the touch height is changed.
    knob.size = {84.0f, 84.0f - kSliderHeight};
    GameObject& handle = ui::AddPicture(handleArea, "Knob", "Sprites/UI/slider_knob", knob).GetGameObject();

    // The slider comes after the fill and the knob because it is given their rectangles, and the
    // volume controller comes last because it takes the slider's address.
    auto& slider = root.AddComponent<platform::ui::Slider>();
    slider.SetFillRect(&fill.GetRectTransform());
    slider.SetHandleRect(&platform::ui::RectTransformOf(handle));
    root.AddComponent<UISoundSliderController>(&slider, soundType);
}

}  // namespace

UIPanelWindow& BuildSettingsWindow(platform::Scene& scene, int sortingOrder) {
    GameObject& window = ui::MakeCanvas(scene.CreateObject("SettingsWindow"), sortingOrder);
    // The image reference is kept because it is used twice: the window controller takes its
    // address, and a button is added to its object further down.
    auto& backdrop = ui::Node(window, "SettingsBackdrop", ui::Placement::Fill()).AddComponent<platform::ui::Image>();
    backdrop.SetColor({0.05f, 0.03f, 0.10f, 0.0f});

    GameObject& panel = ui::AddPanel(window, "SettingsPanel", "Sprites/UI/panel",
                                        ui::Placement::At({0.5f, 0.5f}, {0, 0}, kPanelSize)).GetGameObject();
    auto& popup = panel.AddComponent<UIPopupController>();
    // The popup controller belongs to the panel and the window controller to the canvas object
    // above it, so the window controller can handle the backdrop and the panel together.
    auto& controller = window.AddComponent<UIPanelWindow>(&backdrop, &popup);

    menus::Localized(ui::AddPanelText(panel, "SettingsTitle", "", 68.0f,
                                      ui::Placement::At({0.5f, 1.0f}, {0, -110}, {700, 100})),
                     "MenuSettings");
    auto& close = menus::AddButton<UISimpleButton>(panel, "SettingsCloseButton", "Sprites/UI/button_close",
                                                   ui::Placement::At({1.0f, 1.0f}, {-86, -86}, {112, 112}));
    close.OnClickEvent.Subscribe([&controller](const platform::ui::PointerEvent&) { controller.Close(); });
    // The backdrop fills the canvas, so a button on it turns a tap beside the panel into a close.
    auto& outside = backdrop.GetGameObject().AddComponent<UISimpleButton>();
    outside.OnClickEvent.Subscribe([&controller](const platform::ui::PointerEvent&) { controller.Close(); });

    // The rows are 120 units apart and their touch areas 96 high, which leaves 24 between them, so
    // a touch cannot belong to both sliders.
    AddVolumeRow(panel, "Music", "Sprites/UI/icon_music", "MenuMusic", 140.0f, SoundType::Music);
    AddVolumeRow(panel, "Sfx", "Sprites/UI/icon_sfx", "MenuSound", 20.0f, SoundType::Sfx);

    constexpr float kRowY = -150.0f;
    constexpr platform::Vector2 kRound{128.0f, 128.0f};
    // The buttons stand 310 apart, so captions of 300 leave only 10 between neighbours. A wider
    // caption would run into the next one.
    constexpr float kCaptionWidth = 300.0f;
    constexpr float kCaptionFontSize = 38.0f;
    constexpr float kCaptionGap = 6.0f;  // below the button
    auto& language = menus::AddButton<UISimpleButton>(panel, "LanguageButton", "Sprites/UI/button_lang",
                                                      ui::Placement::At({0.5f, 0.5f}, {-310, kRowY}, kRound));
    // The language switch is a plain component, not a button, so it does nothing until the click
    // event of the button on the same object is bound to it.
    auto& toggle = language.GetGameObject().AddComponent<UIChangeLanguageButton>();
    language.OnClickEvent.Subscribe([&toggle](const platform::ui::PointerEvent&) { toggle.ChangeNextLanguage(); });
    menus::Localized(
        ui::AddCaptionBelow(language.GetGameObject(), "", kCaptionFontSize, kCaptionWidth, kCaptionGap),
        "MenuLanguage");

    // The object starts as a plain image because of the order needed: the caption hangs from this
    // object, and the button component takes the caption's address. The press feedback is
    // therefore added by hand too.
    GameObject& signIn = ui::AddImage(panel, "SignInButton", "Sprites/UI/button_signin",
                                      ui::Placement::At({0.5f, 0.5f}, {0, kRowY}, kRound)).GetGameObject();
    // The caption follows the sign-in state, so it is not tied to one key.
    platform::ui::Text& signInCaption =
        ui::AddCaptionBelow(signIn, "", kCaptionFontSize, kCaptionWidth, kCaptionGap);
    signIn.AddComponent<UIPlayServiceButton>(&signInCaption);
    signIn.AddComponent<UIPressFeedback>();

    // No handler is bound here, since UIArchButton carries its action in its own OnClick.
    auto& achievements = menus::AddButton<UIArchButton>(panel, "AchievementsButton", "Sprites/UI/button_achievements",
                                                        ui::Placement::At({0.5f, 0.5f}, {310, kRowY}, kRound));
    menus::Localized(
        ui::AddCaptionBelow(achievements.GetGameObject(), "", kCaptionFontSize, kCaptionWidth, kCaptionGap),
        "MenuAchievements");
    return controller;
}

}  // namespace rr
