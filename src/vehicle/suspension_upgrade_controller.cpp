/*
 * Finds an axle's spring by checked index; the pointer is into SuspensionItems and lasts until
 * that list changes.
 */
#include "vehicle/suspension_upgrade_controller.h"

namespace rr {

const SuspensionItem* SuspensionUpgradeController::GetSuspensionByIndex(int axisIndex) const {
    if (axisIndex < 0 || static_cast<std::size_t>(axisIndex) >= SuspensionItems.size()) return nullptr;
    return &SuspensionItems[static_cast<std::size_t>(axisIndex)];
}

}  // namespace rr
