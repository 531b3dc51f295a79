/*
 * Fills the car panel's labels from the focused car and switches between its locked and owned
 * looks. Show stores the car and redraws; a click on the unlock button passes the car's id to the
 * inventory service, and the service's purchase event leads back to a redraw. The purchase handler
 * lives from enable to disable, while the click subscription lives from start to destroy.
 */
#include "garage/ui_car_panel_controller.h"

#include "garage/panel_pop.h"
#include "menus/ui_base_button.h"
#include "platform/objects/game_object.h"
#include "platform/ui/text.h"
#include "progression/car_info.h"
#include "progression/inventory_service.h"
#include "shell/localize.h"

namespace rr {

UICarPanelController::UICarPanelController(const UICarPanelControllerDef& def)
    : _titleLabel(def.TitleLabel),
      _descriptionLabel(def.DescriptionLabel),
      _priceLabel(def.PriceLabel),
      _unlockButton(def.UnlockButton),
      _ownedHint(def.OwnedHint) {}

void UICarPanelController::OnEnable() {
    _carPurchased.Add([this](const std::string& carId) { OnCarPurchased(carId); });
}

// A purchase made while the panel is off is not heard here, but Show redraws from the inventory,
// so the panel catches up when it returns.
void UICarPanelController::OnDisable() {
    _carPurchased.Remove();
}

void UICarPanelController::OnStart() {
    if (UIBaseButton* button = _unlockButton.Get()) {
        _buyClick = button->OnClickEvent.Subscribe(
            [this](const platform::ui::PointerEvent& event) { OnBuyButtonClick(event); });
    }
}

void UICarPanelController::OnDestroy() {
    if (UIBaseButton* button = _unlockButton.Get()) button->OnClickEvent.Unsubscribe(_buyClick);
    _buyClick = 0;
}

void UICarPanelController::Show(const CarInfo* focusedCar) {
    _focusedCar = focusedCar;
    // Read before SetActive, which would hide the difference: the pop plays when the panel
    // appears, not when browsing changes the car in a panel already open.
    const bool wasShown = GetGameObject().ActiveSelf();
    GetGameObject().SetActive(true);
    if (!wasShown) PopIn(GetGameObject());
    UpdateView();
}

void UICarPanelController::Hide() {
    GetGameObject().SetActive(false);
}

void UICarPanelController::UpdateView() {
    // The null test comes first, so the id is not read without a car; no car counts as not owned.
    const bool owned = _focusedCar != nullptr && InventoryService::Instance().IsCarPurchased(_focusedCar->Id);
    if (_titleLabel != nullptr)
        _titleLabel->SetText(_focusedCar != nullptr ? _focusedCar->LocalizedName() : "");
    if (_descriptionLabel != nullptr) {
        _descriptionLabel->SetText(_focusedCar != nullptr ? _focusedCar->LocalizedDescription() : "");
    }
    UIBaseButton* button = _unlockButton.Get();
    if (_ownedHint != nullptr) _ownedHint->SetActive(owned);
    // Nothing is for sale here, so price and button go. Without a car the owned hint is hidden as
    // well, because owned is false.
    if (owned || _focusedCar == nullptr) {
        if (_priceLabel != nullptr) _priceLabel->GetGameObject().SetActive(false);
        if (button != nullptr) button->GetGameObject().SetActive(false);
        return;
    }
    if (_priceLabel != nullptr) {
        _priceLabel->GetGameObject().SetActive(true);
        _priceLabel->SetText(Localize("GaragePrice") + ": " + std::to_string(_focusedCar->Price));
    }
    if (button != nullptr) button->GetGameObject().SetActive(true);
}

void UICarPanelController::OnCarPurchased(const std::string& carId) {
    if (_focusedCar != nullptr && carId == _focusedCar->Id) UpdateView();
}

void UICarPanelController::OnBuyButtonClick(const platform::ui::PointerEvent& /*event*/) {
    // The view is left alone here: it changes when the purchase event arrives with this car's id.
    if (_focusedCar != nullptr) InventoryService::Instance().BuyCar(_focusedCar->Id);
}

}  // namespace rr
