/*
 * Answers the level purchase question: Confirm and Cancel run the matching callback with the
 * level, then hide the popup. Missing or differently typed parameters skip only the callback.
 */
#include "menus/ui_confirm_level_purchase_popup_controller.h"

namespace rr {

void UIConfirmLevelPurchasePopupController::Confirm() {
    if (Locked) return;
    // Keep the record alive through the callback: closing empties Parameters.
    const auto parameters = std::dynamic_pointer_cast<const OpenLevelPopupParameters>(Parameters);
    if (parameters != nullptr && parameters->OpenLevelCallback) parameters->OpenLevelCallback(parameters->LevelToOpen);
    Hide();
}

void UIConfirmLevelPurchasePopupController::Cancel() {
    if (Locked) return;
    // The shared pointer keeps the level valid for the callback even if that closes the popup.
    const auto parameters = std::dynamic_pointer_cast<const OpenLevelPopupParameters>(Parameters);
    if (parameters != nullptr && parameters->CancelCallback) parameters->CancelCallback(parameters->LevelToOpen);
    Hide();
}

}  // namespace rr
