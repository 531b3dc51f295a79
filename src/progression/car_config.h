#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "progression/inventory_states.h"
#include "progression/upgrade_config.h"
#include "progression/upgrade_info.h"

namespace rr {

struct CarInfo;

// The player's record of one car: whether it is open and which steps of its ladders are owned. The
// upgrade lists are made from the catalogue when the record is made and kept as they are afterwards.
class CarConfig {
public:
    CarConfig() = default;
    /// Open when the car's price is 0 or less; one entry per ladder step, owned when its price is 0 or less.
    explicit CarConfig(const CarInfo& carInfo);

    std::string Id;                                  ///< car id (CarInfo::Id)
    CarState State = CarState::Closed;               ///< whether the car is open
    std::vector<UpgradeConfig> EngineConfigs;        ///< engine steps in ladder order
    std::vector<UpgradeConfig> TransmissionConfigs;  ///< transmission steps
    std::vector<UpgradeConfig> SuspensionConfigs;    ///< suspension steps
    std::vector<UpgradeConfig> WheelsConfigs;        ///< wheels steps
    std::vector<UpgradeConfig> BreaksConfigs;        ///< brakes steps
    std::vector<UpgradeConfig> FuelConfigs;          ///< fuel tank steps

    /// A new list: engine, transmission, suspension, wheels, brakes and fuel entries in that order.
    std::vector<UpgradeConfig> AllUpgrades() const;
    /// The state of the first entry with this id in that order; Closed when there is none.
    UpgradeState GetUpgradeState(std::string_view upgradeId) const;
    /// The first entry with this id itself (changing it changes the inventory), or nullptr.
    UpgradeConfig* GetUpgradeConfig(std::string_view upgradeId);
    /// Opens the car when its catalogue price is now 0 or less; never closes it. A car the catalogue
    /// no longer holds is left as it is.
    void UpdateLockState();

private:
    static std::vector<UpgradeConfig> CreateUpgradeList(const std::vector<UpgradeInfo>& infos);
    std::array<const std::vector<UpgradeConfig>*, 6> Lists() const;
};

}  // namespace rr
