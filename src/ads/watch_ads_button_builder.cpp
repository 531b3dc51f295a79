/*
 * Assembles the button from the outside in: the symbol, the badge on it, the coin and label inside
 * the badge, and finally the component that handles clicks. Sizes derive from the symbol's
 * measured size, so the proportions hold in any slot.
 */
#include "ads/watch_ads_button_builder.h"

#include "ads/ui_watch_ads_button.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {
const platform::Color kRewardColor = platform::Color::FromHex("#ffd84a");
}  // namespace

UIWatchAdsButton& AddWatchAdsButton(platform::GameObject& parent, const ui::Placement& placement,
                                    CurrencyInfo currency) {
    platform::ui::Image& face = ui::AddImage(parent, "WatchAdsButton", "Sprites/UI/button_video", placement);
    platform::GameObject& button = face.GetGameObject();

    // The badge hangs over the lower edge of the symbol, a little wider than it.
    const platform::Vector2 size = platform::ui::RectTransformOf(button).Size();
    // A symbol of 128 by 128 gets a badge 160 wide and about 53.8 high, with its centre about 8
    // units below the symbol's lower edge.
    const float width = size.x * 1.25f;
    const float height = size.y * 0.42f;
    ui::Placement below;
    below.anchorMin = below.anchorMax = {0.5f, 0.0f};
    below.pivot = {0.5f, 0.5f};
    below.position = {0.0f, -height * 0.15f};
    below.size = {width, height};
    platform::GameObject& badge =
        ui::AddPanel(button, "WatchAdsReward", "Sprites/UI/panel_dark", below, height / 220.0f)
            .GetGameObject();
    const float icon = height * 0.62f;
    ui::AddPicture(badge, "WatchAdsCoin", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.0f, 0.5f}, {height * 0.55f, height * 0.04f}, {icon, icon}));
    ui::Placement text = ui::Placement::Fill();
    text.position = {icon * 0.5f + 4.0f, height * 0.04f};
    // The label's box is narrower than the badge by the coin and 12 units, and shifted right to
    // leave the coin its side. With a coin of 33.3 that is 45.3 narrower and 20.7 to the right.
    text.size = {-icon - 12.0f, 0.0f};
    platform::ui::Text& value = ui::AddLabel(badge, "WatchAdsValue", "", height * 0.55f, text);
    value.SetColor(kRewardColor);

    // Added last because it takes the label, which stays empty until the component writes the
    // reward into it.
    return button.AddComponent<UIWatchAdsButton>(std::move(currency), &value);
}

}  // namespace rr
