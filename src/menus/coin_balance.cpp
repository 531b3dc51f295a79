/*
 * Assembles the coin counter from a panel, an icon and a label, then hands the label to a balance
 * controller on the panel's object. Icon, text and gaps are all fractions of the placement's
 * height, so the counter keeps its proportions at any size.
 */
#include "menus/coin_balance.h"

#include "menus/ui_currency_balance_controller.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/currency_info.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/pictures.h"

namespace rr::menus {

platform::ui::Text& AddCoinBalance(platform::GameObject& parent, std::string name,
                                   const ui::Placement& placement) {
    platform::ui::Image& pill = ui::AddPanel(parent, name, "Sprites/UI/panel_dark", placement, 0.5f);
    pill.RaycastTarget = false;
    platform::GameObject& object = pill.GetGameObject();
    const float h = placement.size.y;
    ui::AddPicture(object, name + "Icon", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.0f, 0.5f}, {h * 0.55f, h * 0.02f}, {h * 0.62f, h * 0.62f}));
    ui::Placement text = ui::Placement::Fill();
    text.anchorMin = {0.0f, 0.0f};
    text.pivot = {0.0f, 0.5f};
    text.position = {h * 0.95f, h * 0.02f};
    // The text starts 0.95h from the left and ends 0.3h before the right edge. For a 400 × 108
    // pill that is from 102.6 to 367.6.
    text.size = {-h * 1.25f, 0.0f};
    platform::ui::Text& label = ui::AddLabel(object, name + "Label", "0", h * 0.46f, text,
                                             platform::ui::TextAnchor::MiddleLeft, ui::kTextColor);
    object.AddComponent<UICurrencyBalanceController>(&label, CurrencyInfo{"Coin"}, ui::kTextColor);
    return label;
}

}  // namespace rr::menus
