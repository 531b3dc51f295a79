/*
 * Builds the popups of a menu scene on one canvas and hands them to a single manager. Each builder
 * makes a panel, hangs pictures, texts and buttons from it, puts the popup's controller on the
 * panel object and returns that controller as its base type. Labels that change at run time are
 * made before the controller, which takes their addresses in its constructor; buttons come after
 * it, because their click handlers hold a reference to it. BuildPopups gathers the controllers'
 * addresses in a definition record and creates the manager last, from the filled record.
 */
#include "menus/popups_builder.h"

#include "menus/menu_buttons.h"
#include "menus/ui_confirm_car_purchase_popup_controller.h"
#include "menus/ui_confirm_level_purchase_popup_controller.h"
#include "menus/ui_localized_text.h"
#include "menus/ui_low_money_popup_controller.h"
#include "menus/ui_message_popup_controller.h"
#include "menus/ui_popup_manager.h"
#include "menus/ui_rate_popup_controller.h"
#include "menus/ui_simple_button.h"
#include "platform/scenes/scene.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {

using platform::GameObject;
using platform::ui::TextAnchor;

// Text boxes take their widths from this size, so they follow a change of it: 1000 − 160 leaves
// 840 for a title, 1000 − 180 leaves 820 for most messages.
constexpr platform::Vector2 kPopupSize{1000.0f, 660.0f};     // canvas units
constexpr platform::Vector2 kRoundPillSize{220.0f, 132.0f};  // the ok / cancel pills
constexpr float kTitleSize = 66.0f;
constexpr float kMessageSize = 46.0f;

// A popup's panel with its title; the popup controller goes on the returned object.
GameObject& AddPopupPanel(GameObject& canvas, std::string name, std::string titleKey) {
    // The anchor is the canvas centre with no offset, so popups share one spot.
    GameObject& panel =
        ui::AddPanel(canvas, std::move(name), "Sprites/UI/panel", ui::Placement::At({0.5f, 0.5f}, {0, 0}, kPopupSize))
            .GetGameObject();
    // The title's object name is built from panel.Name(), because name was moved into AddPanel
    // above and can no longer be read. Anchoring to the top edge keeps the title 112 units below
    // it if the panel's height changes.
    menus::Localized(
        ui::AddPanelText(panel, panel.Name() + "Title", "", kTitleSize,
                         ui::Placement::At({0.5f, 1.0f}, {0, -112}, {kPopupSize.x - 160.0f, 100})),
        std::move(titleKey));
    return panel;
}

// Adds the wrapped body text, placed relative to the panel's centre. The returned label matters to
// callers that pass an empty key, since they must give it to a controller that fills it.
platform::ui::Text& AddMessage(GameObject& panel, std::string key, platform::Vector2 position,
                               platform::Vector2 size = {kPopupSize.x - 180.0f, 170.0f}) {
    platform::ui::Text& text = ui::AddPanelText(panel, panel.Name() + "Message", "", kMessageSize,
                                                ui::Placement::At({0.5f, 0.5f}, position, size));
    text.WordWrap = true;
    // Without a key the label is not tied to the localized texts, so nothing here competes with a
    // controller that writes it.
    if (!key.empty()) menus::Localized(text, std::move(key));
    return text;
}

// Popup is the concrete controller type, because the level and car controllers each declare their
// own Confirm and Cancel. The prefix keeps the button object names distinct between popups, as in
// "CarConfirm" + "OkButton".
template <class Popup>
void AddOkCancel(GameObject& panel, Popup& popup, const std::string& prefix) {
    // The pills sit 340 units apart (170 on either side of the middle) and are 220 wide, which
    // leaves 120 between them.
    auto& ok = menus::AddButton<UISimpleButton>(panel, prefix + "OkButton", "Sprites/UI/button_ok",
                                                ui::Placement::At({0.5f, 0.0f}, {170, 130}, kRoundPillSize));
    // The handler holds a reference, not a copy, so the controller has to live as long as this
    // button can be clicked. Both belong to the same panel.
    ok.OnClickEvent.Subscribe([&popup](const platform::ui::PointerEvent&) { popup.Confirm(); });
    auto& cancel = menus::AddButton<UISimpleButton>(panel, prefix + "CancelButton", "Sprites/UI/button_cancel",
                                                    ui::Placement::At({0.5f, 0.0f}, {-170, 130}, kRoundPillSize));
    cancel.OnClickEvent.Subscribe([&popup](const platform::ui::PointerEvent&) { popup.Cancel(); });
}

UIPopupController& BuildLevelConfirm(GameObject& canvas) {
    GameObject& panel = AddPopupPanel(canvas, "LevelConfirmPopup", "PopupLevelTitle");
    ui::AddPicture(panel, "LevelConfirmLock", "Sprites/UI/icon_lock",
                   ui::Placement::At({0.5f, 0.5f}, {0, 86}, {116, 116}));
    AddMessage(panel, "PopupLevelMessage", {0, -52}, {kPopupSize.x - 180.0f, 130.0f});
    // This controller takes no label, since the title and message are both tied to fixed keys.
    auto& popup = panel.AddComponent<UIConfirmLevelPurchasePopupController>();
    AddOkCancel(panel, popup, "LevelConfirm");
    return popup;
}

UIPopupController& BuildCarConfirm(GameObject& canvas) {
    GameObject& panel = AddPopupPanel(canvas, "CarConfirmPopup", "PopupCarTitle");
    AddMessage(panel, "PopupCarMessage", {0, 70}, {kPopupSize.x - 180.0f, 90.0f});
    ui::AddPicture(panel, "CarConfirmCoin", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.5f, 0.5f}, {-120, -46}, {84, 84}));
    // "0" only holds the place until the controller writes the car's price in ApplyParameters.
    // Left alignment keeps the first digit at the same distance from the coin whatever the length
    // of the number.
    platform::ui::Text& price =
        ui::AddPanelText(panel, "CarConfirmPrice", "0", 72,
                         ui::Placement::At({0.5f, 0.5f}, {80, -46}, {300, 100}), TextAnchor::MiddleLeft);
    price.SetColor(platform::Color::FromHex("#b86b00"));
    // The price label has to exist by now, as its address is a constructor argument.
    auto& popup = panel.AddComponent<UIConfirmCarPurchasePopupController>(&price);
    AddOkCancel(panel, popup, "CarConfirm");
    return popup;
}

UIPopupController& BuildLowMoney(GameObject& canvas) {
    GameObject& panel = AddPopupPanel(canvas, "LowMoneyPopup", "PopupLowMoneyTitle");
    ui::AddPicture(panel, "LowMoneyCoin", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.5f, 0.5f}, {0, 86}, {110, 110}));
    // The empty key leaves the text to the controller, which receives both the message key and
    // this label on the next line.
    platform::ui::Text& label = AddMessage(panel, "", {0, -52}, {kPopupSize.x - 180.0f, 130.0f});
    auto& popup = panel.AddComponent<UILowMoneyPopupController>("PopupLowMoneyMessage", &label);
    auto& ok = menus::AddButton<UISimpleButton>(panel, "LowMoneyOkButton", "Sprites/UI/button_ok",
                                                ui::Placement::At({0.5f, 0.0f}, {0, 130}, kRoundPillSize));
    // The single button runs Cancel, so this popup offers no confirming path.
    ok.OnClickEvent.Subscribe([&popup](const platform::ui::PointerEvent&) { popup.Cancel(); });
    return popup;
}

// Makes its panel directly instead of through AddPopupPanel, which would tie the title to one key.
// Here the title and the message both start empty and go to the controller, so one popup can serve
// different texts.
UIPopupController& BuildMessage(GameObject& canvas) {
    GameObject& panel = ui::AddPanel(canvas, "MessagePopup", "Sprites/UI/panel",
                                        ui::Placement::At({0.5f, 0.5f}, {0, 0}, kPopupSize)).GetGameObject();
    platform::ui::Text& title =
        ui::AddPanelText(panel, "MessagePopupTitle", "", kTitleSize,
                         ui::Placement::At({0.5f, 1.0f}, {0, -110}, {kPopupSize.x - 160.0f, 100}));
    platform::ui::Text& message = AddMessage(panel, "", {0, 20}, {kPopupSize.x - 180.0f, 250.0f});
    auto& popup = panel.AddComponent<UIMessagePopupController>(&title, &message);
    auto& ok = menus::AddButton<UISimpleButton>(panel, "MessageOkButton", "Sprites/UI/button_ok",
                                                ui::Placement::At({0.5f, 0.0f}, {0, 130}, kRoundPillSize));
    // There is no choice to report, so the button closes the popup straight away.
    ok.OnClickEvent.Subscribe([&popup](const platform::ui::PointerEvent&) { popup.Hide(); });
    return popup;
}

UIPopupController& BuildRate(GameObject& canvas) {
    GameObject& panel = AddPopupPanel(canvas, "RatePopup", "PopupRateTitle");
    ui::AddPicture(panel, "RateStar", "Sprites/UI/button_rate",
                   ui::Placement::At({0.5f, 0.5f}, {0, 90}, {108, 108}));
    AddMessage(panel, "PopupRateMessage", {0, -46}, {kPopupSize.x - 160.0f, 130.0f});
    // The iOS page goes first and the Android page second. Both are plain C strings, so the
    // compiler would accept them swapped.
    auto& popup = panel.AddComponent<UIRatePopupController>(kStorePageIos, kStorePageAndroid);
    struct Choice {
        const char* name;
        const char* sprite;
        const char* key;
        float x;
        // A pointer to the controller's method lets one loop bind a different action to each
        // button.
        void (UIRatePopupController::*action)();
    };
    // The three pills are centred 290 units apart and 270 wide, which leaves 20 between
    // neighbours. A wider pill needs a larger step in x as well.
    for (const Choice& c : {Choice{"RateNeverButton", "Sprites/UI/button_grey", "PopupRateNever", -290.0f, &UIRatePopupController::Never},
                            Choice{"RateLaterButton", "Sprites/UI/button_blue", "PopupRateLater", 0.0f, &UIRatePopupController::Later},
                            Choice{"RateButton", "Sprites/UI/button_green", "PopupRateButton", 290.0f, &UIRatePopupController::Rate}}) {
        auto& button = menus::AddPillButton(panel, c.name, c.sprite, ui::Placement::At({0.5f, 0.0f}, {c.x, 125}, {270, 124}),
                                            c.key, 44.0f);
        // The action is copied into the handler because c refers to an element of a temporary list
        // that is gone after the loop, long before a click. The controller is captured by
        // reference, since it lives on with the panel.
        button.OnClickEvent.Subscribe([&popup, action = c.action](const platform::ui::PointerEvent&) { (popup.*action)(); });
    }
    return popup;
}

}  // namespace

UIPopupManager& BuildPopups(platform::Scene& scene, int sortingOrder) {
    GameObject& canvas = ui::MakeCanvas(scene.CreateObject("PopupCanvas"), sortingOrder);
    // Alpha 0 makes the backdrop invisible at first; the manager gets it through BackgroundTilt.
    auto& tilt = ui::AddBackdrop(canvas, "PopupBackdrop", {0.05f, 0.03f, 0.10f, 0.0f});

    UIPopupManagerDef def;
    def.BackgroundTilt = &tilt;
    // The builders return references to the components themselves, so these addresses stay good
    // after each call, for as long as the panels exist.
    def.CofirmLevelPurchasePopup = &BuildLevelConfirm(canvas);
    def.CofirmCarPurchasePopup = &BuildCarConfirm(canvas);
    def.LowMoneyPopup = &BuildLowMoney(canvas);
    def.MessagePopup = &BuildMessage(canvas);
    def.RatePopup = &BuildRate(canvas);
    return canvas.AddComponent<UIPopupManager>(def);
}

}  // namespace rr
