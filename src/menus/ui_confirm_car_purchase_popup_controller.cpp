/*
 * Answers the car purchase question: Confirm and Cancel run the matching callback with the car and
 * then hide the popup. Parameters that are missing or of another type skip the callback, but the
 * popup still closes.
 */
#include "menus/ui_confirm_car_purchase_popup_controller.h"

#include <string>

#include "platform/ui/text.h"

namespace rr {

void UIConfirmCarPurchasePopupController::Confirm() {
    if (Locked) return;
    // Keep the record alive through the callback: closing empties Parameters.
    const auto parameters = std::dynamic_pointer_cast<const OpenCarPopupParameters>(Parameters);
    if (parameters != nullptr && parameters->OpenCarCallback) parameters->OpenCarCallback(parameters->CarToOpen);
    Hide();
}

void UIConfirmCarPurchasePopupController::Cancel() {
    if (Locked) return;
    const auto parameters = std::dynamic_pointer_cast<const OpenCarPopupParameters>(Parameters);
    if (parameters != nullptr && parameters->CancelCallback) parameters->CancelCallback(parameters->CarToOpen);
    Hide();
}

// Writes the price as plain digits, so 2500 shows as "2500". With parameters of another type the
// label keeps its earlier text.
void UIConfirmCarPurchasePopupController::ApplyParameters() {
    const auto* parameters = dynamic_cast<const OpenCarPopupParameters*>(Parameters.get());
    if (parameters == nullptr) return;
    if (platform::ui::Text* label = _priceLabel.Get()) label->SetText(std::to_string(parameters->CarToOpen.Price));
}

}  // namespace rr
