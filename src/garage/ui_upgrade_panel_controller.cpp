/*
 * Finds the first entry of a car's upgrade ladder that the inventory does not count as bought, and
 * shows it in the labels and the buy button. Show and a successful purchase both end in
 * UpdateView, the one place that sets _focusedUpgrade, so a purchase made elsewhere appears here
 * after the next Show. That pointer aims into the vector the car handed out, so the car and its
 * list must stay in place while the panel can still use them.
 */
#include "garage/ui_upgrade_panel_controller.h"

#include <string>

#include "garage/panel_pop.h"
#include "menus/ui_base_button.h"
#include "platform/objects/game_object.h"
#include "platform/ui/text.h"
#include "progression/car_info.h"
#include "progression/inventory_service.h"
#include "progression/upgrade_info.h"
#include "progression/upgrade_settings.h"
#include "shell/localize.h"

namespace rr {

UIUpgradePanelController::UIUpgradePanelController(const UIUpgradePanelControllerDef& def)
    : _titleLabel(def.TitleLabel),
      _descriptionLabel(def.DescriptionLabel),
      _counterLabel(def.CounterLabel),
      _priceLabel(def.PriceLabel),
      _upgradeButton(def.UpgradeButton) {}

void UIUpgradePanelController::OnStart() {
    if (UIBaseButton* button = _upgradeButton.Get()) {
        _buyClick = button->OnClickEvent.Subscribe(
            [this](const platform::ui::PointerEvent& event) { OnBuyButtonClick(event); });
    }
}

void UIUpgradePanelController::OnDestroy() {
    // The handler captures this, so it must not outlive the panel. The button is fetched again
    // because it may be null by now.
    if (UIBaseButton* button = _upgradeButton.Get()) button->OnClickEvent.Unsubscribe(_buyClick);
    _buyClick = 0;
}

void UIUpgradePanelController::Show(const CarInfo* focusedCar, rr::UpgradeType upgradeType) {
    _focusedCar = focusedCar;
    _upgradeType = upgradeType;
    // Read before the object is switched on; afterwards it would be true and PopIn would not run.
    // Changing the category of an open panel therefore refreshes the text without the animation.
    const bool wasShown = GetGameObject().ActiveSelf();
    GetGameObject().SetActive(true);
    if (!wasShown) PopIn(GetGameObject());
    UpdateView();
}

void UIUpgradePanelController::Hide() {
    GetGameObject().SetActive(false);
}

const std::vector<UpgradeInfo>* UIUpgradePanelController::GetCurrentUpgradeList() const {
    return _focusedCar != nullptr ? _focusedCar->GetUpgradeForType(_upgradeType) : nullptr;
}

void UIUpgradePanelController::UpdateView() {
    _focusedUpgrade = nullptr;
    const std::vector<UpgradeInfo>* ladder = GetCurrentUpgradeList();
    int position = -1;
    if (ladder != nullptr) {
        InventoryService& inventory = InventoryService::Instance();
        for (std::size_t i = 0; i < ladder->size(); ++i) {
            // The search stops at the first gap: with entries 0 and 2 owned, entry 1 is offered.
            if (!inventory.IsUpgradePurchased(_focusedCar->Id, (*ladder)[i].Id)) {
                _focusedUpgrade = &(*ladder)[i];
                position = static_cast<int>(i);
                break;
            }
        }
    }

    const UpgradeSettings* settings = UpgradeSettings::Instance();
    if (_titleLabel != nullptr)
        _titleLabel->SetText(settings != nullptr ? settings->GetUpgradeTitle(_upgradeType) : "");
    if (_descriptionLabel != nullptr) {
        _descriptionLabel->SetText(settings != nullptr ? settings->GetUpgradeDescription(_upgradeType) : "");
    }

    UIBaseButton* button = _upgradeButton.Get();
    if (_focusedUpgrade != nullptr) {
        // The ladder's first entry is left out of both numbers: with five entries and the first
        // two owned, position is 2 and the text reads 1/4.
        const int steps = static_cast<int>(ladder->size()) - 1;
        if (_counterLabel != nullptr)
            _counterLabel->SetText(std::to_string(position - 1) + "/" + std::to_string(steps));
        if (_priceLabel != nullptr) {
            _priceLabel->GetGameObject().SetActive(true);
            _priceLabel->SetText(Localize("GaragePrice") + ": " + std::to_string(_focusedUpgrade->Price));
        }
        if (button != nullptr) button->GetGameObject().SetActive(true);
    } else {
        // Reached with no car, no ladder or an empty one, as well as with everything bought, so
        // the max text covers those cases too.
        if (_priceLabel != nullptr) _priceLabel->GetGameObject().SetActive(false);
        if (_counterLabel != nullptr) _counterLabel->SetText(Localize("GarageMaxLevel"));
        if (button != nullptr) button->GetGameObject().SetActive(false);
    }
}

void UIUpgradePanelController::OnBuyButtonClick(const platform::ui::PointerEvent& /*event*/) {
    if (_focusedCar == nullptr || _focusedUpgrade == nullptr) return;
    // A refused purchase leaves the view as it was. After a successful one the next step is on
    // offer at once, so a second tap buys that one.
    if (InventoryService::Instance().BuyUpgrade(_focusedCar->Id, _focusedUpgrade->Id)) UpdateView();
}

}  // namespace rr
