/*
 * Builds the level menu on one canvas and wires its parts together. The level strip is made before
 * the play button, whose component takes a pointer to it, and the settings window before the
 * button that opens it. Settings and popups are built into the scene by their own builders, each
 * with its own order number. Within the canvas, pieces added later lie over earlier ones, so the
 * title art goes first.
 */
#include "menus/level_menu_scene.h"

#include "ads/watch_ads_button_builder.h"
#include "menus/coin_balance.h"
#include "menus/level_card_template.h"
#include "menus/menu_buttons.h"
#include "menus/popups_builder.h"
#include "menus/settings_panel_builder.h"
#include "menus/ui_goto_garage_button.h"
#include "menus/ui_level_scroll_controller.h"
#include "menus/ui_panel_window.h"
#include "menus/ui_simple_button.h"
#include "platform/scenes/scene.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shell/localize.h"
#include "shell/ui_kit/buttons.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {

using platform::GameObject;

// Settings rank above the menu and popups above both; the gaps leave room for further layers.
constexpr int kMenuOrder = 0;
constexpr int kSettingsOrder = 50;
constexpr int kPopupsOrder = 100;
constexpr float kStripY = 50.0f;         // the strip's centre above the screen's middle, canvas units
constexpr float kStripHeight = 620.0f;
constexpr float kCardSpacing = 80.0f;

// Makes the full-width band, the row of cards inside it and the scrolling that joins them. The
// controller gets the card recipe rather than finished cards.
UILevelScrollController& AddLevelStrip(GameObject& canvas) {
    ui::Placement band;
    band.anchorMin = {0.0f, 0.5f};
    band.anchorMax = {1.0f, 0.5f};
    band.position = {0.0f, kStripY};
    // Zero here means no change from the anchors, so the band is as wide as the canvas. Its height
    // of 620 around y = 50 reaches from -260 to 360 about the screen's middle.
    band.size = {0.0f, kStripHeight};
    GameObject& strip = ui::Node(canvas, "LevelStrip", band);
    // A clear graphic so that a drag may start between the cards.
    strip.AddComponent<platform::ui::Image>().SetColor(platform::Color::Clear());

    ui::Placement row;
    row.anchorMin = {0.0f, 0.0f};
    row.anchorMax = {0.0f, 1.0f};
    // With the pivot on the left edge, a wider row extends to the right and its start stays put.
    row.pivot = {0.0f, 0.5f};
    row.size = {0.0f, 0.0f};
    GameObject& content = ui::Node(strip, "Content", row);
    auto& layout = content.AddComponent<platform::ui::HorizontalLayoutGroup>();
    layout.Spacing = kCardSpacing;
    layout.ChildAlignment = platform::ui::VerticalAlignment::Middle;

    auto& scroll = strip.AddComponent<platform::ui::ScrollRect>();
    scroll.SetContent(&platform::ui::RectTransformOf(content));
    scroll.Horizontal = true;
    scroll.Vertical = false;
    return strip.AddComponent<UILevelScrollController>(&scroll, LevelCardTemplate());
}

}  // namespace

void BuildLevelMenu(platform::Scene& scene) {
    GameObject& canvas = ui::MakeCanvas(scene.CreateObject("LevelMenuCanvas"), kMenuOrder);
    // The art fills the canvas, so it must not catch touches.
    ui::AddImage(canvas, "TitleBackground", "Sprites/UI/title_background", ui::Placement::Fill()).RaycastTarget = false;
    ui::AddPicture(canvas, "Logo", "Sprites/UI/logo", ui::Placement::At({0.5f, 1.0f}, {0, -132}, {690, 230}));

    UILevelScrollController& strip = AddLevelStrip(canvas);

    const ui::Pill play = ui::AddPill(canvas, "PlayButton", "Sprites/UI/button_green",
                                      ui::Placement::At({0.5f, 0.0f}, {0, 118}, {460, 132}),
                                      menus::MenuPillWord(Localize("MenuPlayButton"), 60.0f));
    // The button component receives both the pill's word and the strip, which is why both exist by
    // this point.
    play.face.GetGameObject().AddComponent<UIGotoGarageButton>(&play.word, &strip);
    play.face.GetGameObject().AddComponent<UIPressFeedback>();

    menus::AddCoinBalance(canvas, "CoinBalance", ui::Placement::At({1.0f, 1.0f}, {-236, -92}, {400, 108}));

    // The slot fixes place and size under a shared name, and the button simply fills it.
    GameObject& watchAdsSlot =
        ui::Node(canvas, kWatchAdsSlotName, ui::Placement::At({0.0f, 0.0f}, {132, 132}, {128, 128}));
    AddWatchAdsButton(watchAdsSlot, ui::Placement::Fill());

    UIPanelWindow& settings = BuildSettingsWindow(scene, kSettingsOrder);
    auto& openSettings = menus::AddButton<UISimpleButton>(canvas, "SettingsButton", "Sprites/UI/button_settings",
                                                          ui::Placement::At({0.0f, 1.0f}, {104, -100}, {128, 128}));
    // The capture refers to the window itself, not to the local name, so it stays valid after this
    // function returns. The window has to live as long as the button can be clicked.
    openSettings.OnClickEvent.Subscribe([&settings](const platform::ui::PointerEvent&) { settings.Open(); });

    BuildPopups(scene, kPopupsOrder);
}

}  // namespace rr
