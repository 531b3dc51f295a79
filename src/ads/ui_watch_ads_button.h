#pragma once

#include <memory>
#include <string>

#include "ads/i_ads_listener.h"
#include "menus/ui_base_button.h"
#include "platform/core/event.h"
#include "platform/ui/component_ref.h"
#include "progression/currency_info.h"

namespace platform::ui {
class Text;
}

namespace rr {

class InventoryService;

// A menu button that asks the ads manager for a rewarded video and pays the player its reward once
// the video was watched to the end. The label shows the reward as "+250"; it follows the cars the
// player owns (the best reward among them), so it is refreshed when a car is bought.
class UIWatchAdsButton final : public UIBaseButton, public IAdsListener {
public:
    /// currency: what the reward is paid in; valueLabel: shows "+" and the reward (may be none).
    UIWatchAdsButton(CurrencyInfo currency, platform::ui::Text* valueLabel);

    /// The label's text for a reward: "+250".
    static std::string RewardText(int reward);

    /// Shows the manager's current reward on the label.
    void UpdateLabel();

    /// Pays the reward in the button's currency for a rewarded video that was "finished".
    void OnAdsCompleted(AdsType adsType, const std::string& adsState) override;
    /// Does nothing.
    void OnAdsStarted(AdsType adsType, const std::string& adsState) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick(const platform::ui::PointerEvent& event) override;

    CurrencyInfo _currency;
    platform::ui::ComponentRef<platform::ui::Text> _valueLabel;
    InventoryService* _inventory = nullptr;  // the service subscribed to while enabled
    std::weak_ptr<void> _inventoryLifetime;  // of its object
    platform::SubscriptionId _carPurchased = 0;
};

}  // namespace rr
