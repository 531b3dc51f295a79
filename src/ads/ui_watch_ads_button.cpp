/*
 * Offers a rewarded video and pays for it: a click hands the button itself to the ads manager as
 * listener, and the result comes back through OnAdsCompleted, which credits the inventory. The
 * label and the payment both ask the manager for the current reward. The label follows car
 * purchases only between OnEnable and OnDisable.
 */
#include "ads/ui_watch_ads_button.h"

#include <utility>

#include "ads/ads_manager.h"
#include "ads/video_ads_service.h"
#include "platform/ui/text.h"
#include "progression/inventory_service.h"

namespace rr {

UIWatchAdsButton::UIWatchAdsButton(CurrencyInfo currency, platform::ui::Text* valueLabel)
    : _currency(std::move(currency)), _valueLabel(valueLabel) {}

std::string UIWatchAdsButton::RewardText(int reward) {
    return "+" + std::to_string(reward);
}

void UIWatchAdsButton::OnEnable() {
    // Purchases made while the button was disabled were not heard, so the label is brought up to
    // date first.
    UpdateLabel();
    InventoryService& inventory = InventoryService::Instance();
    _carPurchased = inventory.OnCarPurchased.Subscribe([this](const std::string&) { UpdateLabel(); });
    _inventory = &inventory;
    _inventoryLifetime = inventory.GetGameObject().LifetimeToken();
}

void UIWatchAdsButton::OnDisable() {
    // The service may be gone already when the whole game shuts down.
    if (!_inventoryLifetime.expired()) _inventory->OnCarPurchased.Unsubscribe(_carPurchased);
    _inventory = nullptr;
    _inventoryLifetime.reset();
}

void UIWatchAdsButton::UpdateLabel() {
    platform::ui::Text* label = _valueLabel.Get();
    const AdsManager* manager = AdsManager::Instance();
    // Without a label or a manager the text stays as it was.
    if (label == nullptr || manager == nullptr) return;
    label->SetText(RewardText(manager->GetRewardValue()));
}

void UIWatchAdsButton::OnClick(const platform::ui::PointerEvent& /*event*/) {
    if (AdsManager* manager = AdsManager::Instance()) manager->ShowAds(AdsType::Reward, this);
}

void UIWatchAdsButton::OnAdsCompleted(AdsType adsType, const std::string& adsState) {
    if (adsType != AdsType::Reward || adsState != VideoAdsService::kFinishedState) return;
    const AdsManager* manager = AdsManager::Instance();
    if (manager == nullptr) return;
    // The amount is read at payment, not at the click, so it can differ from the reward shown when
    // the video began.
    InventoryService::Instance().GiveCurrency(_currency, manager->GetRewardValue());
}

void UIWatchAdsButton::OnAdsStarted(AdsType /*adsType*/, const std::string& /*adsState*/) {}

}  // namespace rr
