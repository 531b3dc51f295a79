#pragma once

#include <vector>

#include "vehicle/base_upgrade_controller.h"
#include "vehicle/suspension_item.h"

namespace rr {

// A suspension variant: one spring record per axle.
class SuspensionUpgradeController final : public BaseUpgradeController {
public:
    float CenterOfMassMultiplier = 0.0f;          ///< kept with the template; nothing reads it
    std::vector<SuspensionItem> SuspensionItems;  ///< one spring per axle, by axle index

    /// The spring of axle `axisIndex`, or nullptr beyond the list.
    const SuspensionItem* GetSuspensionByIndex(int axisIndex) const;
};

}  // namespace rr
