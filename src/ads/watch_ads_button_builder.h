#pragma once

#include "progression/currency_info.h"
#include "shell/ui_kit/placement.h"

namespace platform {
class GameObject;
}

namespace rr {

class UIWatchAdsButton;

/// A watch-advert button for a menu screen, object "WatchAdsButton": the round purple video symbol
/// placed in parent (128 to 150 units reads well; Placement::Fill() takes a slot's size) with a dark
/// badge hanging under it showing a coin and the reward ("+50"). The badge is part of the touch
/// target. The reward is paid in currency.
UIWatchAdsButton& AddWatchAdsButton(platform::GameObject& parent, const ui::Placement& placement,
                                    CurrencyInfo currency = CurrencyInfo{"Coin"});

}  // namespace rr
