/*
 * Assembles the pause and result windows from a canvas, a backdrop, a panel, texts and symbol
 * buttons. Both builders put the controller on the canvas object before they make the buttons,
 * because the button actions refer to it. A tap runs the action, which calls one controller
 * method, so the decisions lie with the controllers. They are given plain pointers to the children
 * they work on, so those children must exist for as long as the controllers use them.
 */
#include "hud/game_windows_builder.h"

#include "hud/symbol_button.h"
#include "hud/ui_action_button.h"
#include "hud/ui_pause_window_controller.h"
#include "hud/ui_result_window_controller.h"
#include "platform/scenes/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/localize.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {

using platform::GameObject;
using platform::ui::TextAnchor;

// BuildResultWindow does not pass its backdrop to the controller, so this alpha is set once, at
// build time. The pause backdrop starts at 0 instead.
constexpr float kResultBackdropAlpha = 0.55f;
constexpr float kRoundButton = 160.0f;  // canvas units, well over the 96 a finger needs

// The dark rectangle behind a window; an Image, which the window's controller fades.
platform::ui::Image& AddBackdrop(GameObject& window, float alpha) {
    return ui::AddBackdrop<platform::ui::Image>(window, "Backdrop", {0.0f, 0.0f, 0.0f, alpha});
}

}  // namespace

UIPauseWindowController& BuildPauseWindow(platform::Scene& scene, int sortingOrder) {
    GameObject& window = ui::MakeCanvas(scene.CreateObject("PauseWindow"), sortingOrder);
    // Fully clear to begin with, because the controller is given this backdrop to fade.
    platform::ui::Image& backdrop = AddBackdrop(window, 0.0f);
    platform::ui::Image& panel = ui::AddPanel(window, "PauseInner", "Sprites/UI/panel",
                                               ui::Placement::At({0.5f, 0.5f}, {0, 0}, {860, 560}));
    GameObject& inner = panel.GetGameObject();
    ui::AddPanelText(inner, "PauseTitle", Localize("PauseTitle"), 80,
                     ui::Placement::At({0.5f, 1.0f}, {0, -112}, {760, 110}));

    // Panel and backdrop are siblings under the window and are passed separately, so the panel can
    // change without taking the backdrop along.
    auto& controller = window.AddComponent<UIPauseWindowController>(&inner, &backdrop.GetRectTransform());
    // The three buttons are centred at -260, 0 and 260. At 160 wide they leave gaps of 100, and
    // the outer edges at 340 stay within the panel's half width of 430.
    UIActionButton& resume =
        hud::AddSymbolButton(inner, "PauseContinueButton", "Sprites/UI/button_play",
                             ui::Placement::At({0.5f, 0.5f}, {-260, -30}, {kRoundButton, kRoundButton}),
                             Localize("PauseContinue"));
    // Capturing the reference binds to the component itself, not to the local name, so the action
    // stays valid after this function returns, for as long as the component lives.
    resume.Action = [&controller] { controller.Continue(); };
    UIActionButton& restart = hud::AddSymbolButton(
        inner, "PauseRestartButton", "Sprites/UI/button_restart",
        ui::Placement::At({0.5f, 0.5f}, {0, -30}, {kRoundButton, kRoundButton}), Localize("PauseRestart"));
    restart.Action = [&controller] { controller.Restart(); };
    UIActionButton& exit = hud::AddSymbolButton(
        inner, "PauseExitButton", "Sprites/UI/button_garage",
        ui::Placement::At({0.5f, 0.5f}, {260, -30}, {kRoundButton, kRoundButton}), Localize("PauseExit"));
    exit.Action = [&controller] { controller.Exit(); };
    window.SetActive(false);
    return controller;
}

UIResultWindowController& BuildResultWindow(platform::Scene& scene, int sortingOrder) {
    GameObject& window = ui::MakeCanvas(scene.CreateObject("ResultWindow"), sortingOrder);
    AddBackdrop(window, kResultBackdropAlpha);
    platform::ui::Image& panel = ui::AddPanel(window, "ResultInner", "Sprites/UI/panel",
                                               ui::Placement::At({0.5f, 0.5f}, {0, 0}, {1000, 660}));
    GameObject& inner = panel.GetGameObject();

    UIResultWindowControllerDef def;
    // The texts start empty and are reached later through def, which has to be filled before
    // AddComponent takes it.
    def.TitleText = &ui::AddPanelText(inner, "ResultTitle", "", 72,
                                      ui::Placement::At({0.5f, 1.0f}, {0, -104}, {900, 110}));
    ui::AddPicture(inner, "DistanceIcon", "Sprites/UI/icon_distance",
                   ui::Placement::At({0.5f, 0.5f}, {-300, 116}, {72, 72}));
    // The icon's right edge is at -300 + 36 = -264 and the text's left edge at 60 - 320 = -260, so
    // the left-aligned number begins just beside its icon. The coin row repeats this 90 units
    // lower.
    def.DistanceText =
        &ui::AddPanelText(inner, "ResultDistance", "", 56,
                          ui::Placement::At({0.5f, 0.5f}, {60, 116}, {640, 80}), TextAnchor::MiddleLeft);
    ui::AddPicture(inner, "CoinIcon", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.5f, 0.5f}, {-300, 26}, {72, 72}));
    def.CoinsText =
        &ui::AddPanelText(inner, "ResultCoins", "", 56, ui::Placement::At({0.5f, 0.5f}, {60, 26}, {640, 80}),
                          TextAnchor::MiddleLeft);

    auto& controller = window.AddComponent<UIResultWindowController>(def);
    // Placed from the panel's bottom edge: the centre at 176 is 154 below the middle of the 660
    // high panel, so the button tops are 60 units under the coin row.
    UIActionButton& garage = hud::AddSymbolButton(
        inner, "ResultGarageButton", "Sprites/UI/button_garage",
        ui::Placement::At({0.5f, 0.0f}, {-170, 176}, {kRoundButton, kRoundButton}), Localize("ResultGarage"));
    garage.Action = [&controller] { controller.ToGarage(); };
    UIActionButton& restart = hud::AddSymbolButton(
        inner, "ResultRestartButton", "Sprites/UI/button_restart",
        ui::Placement::At({0.5f, 0.0f}, {170, 176}, {kRoundButton, kRoundButton}), Localize("ResultRestart"));
    restart.Action = [&controller] { controller.Restart(); };
    window.SetActive(false);
    return controller;
}

}  // namespace rr
