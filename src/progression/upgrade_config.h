#pragma once

#include <string>
#include <utility>

#include "progression/inventory_states.h"

namespace rr {

// Ownership of one upgrade step of one car.
struct UpgradeConfig {
    UpgradeConfig() = default;
    UpgradeConfig(std::string upgradeId, UpgradeState state) : Id(std::move(upgradeId)), State(state) {}

    std::string Id;                             ///< upgrade id (UpgradeInfo::Id)
    UpgradeState State = UpgradeState::Closed;  ///< ownership of this step
};

}  // namespace rr
