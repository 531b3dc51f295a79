/*
 * Turns a catalogue car into the player's record of it and answers questions about its upgrades.
 * The constructor fixes the initial states from the prices; later lookups walk the six lists in
 * one fixed order, and UpdateLockState goes back to the catalogue for the car's own price only.
 */
#include "progression/car_config.h"

#include "progression/car_info.h"
#include "progression/cars_settings.h"

namespace rr {

CarConfig::CarConfig(const CarInfo& carInfo)
    : Id(carInfo.Id),
      State(carInfo.Price <= 0 ? CarState::Opened : CarState::Closed),
      EngineConfigs(CreateUpgradeList(carInfo.EngineUpgradesInfo)),
      TransmissionConfigs(CreateUpgradeList(carInfo.TransmissionUpgradesInfo)),
      SuspensionConfigs(CreateUpgradeList(carInfo.SuspensionUpgradesInfo)),
      WheelsConfigs(CreateUpgradeList(carInfo.WheelsUpgradesInfo)),
      BreaksConfigs(CreateUpgradeList(carInfo.BreaksUpgradesInfo)),
      FuelConfigs(CreateUpgradeList(carInfo.FuelUpgradesInfo)) {}

std::vector<UpgradeConfig> CarConfig::CreateUpgradeList(const std::vector<UpgradeInfo>& infos) {
    std::vector<UpgradeConfig> list;
    list.reserve(infos.size());
    for (const UpgradeInfo& info : infos) {
        // A price of 0 or less means owned from the start: prices 0, 100, 250 give Opened, Closed,
        // Closed.
        list.emplace_back(info.Id, info.Price <= 0 ? UpgradeState::Opened : UpgradeState::Closed);
    }
    return list;
}

// The pointers lead to this object's own members, so they must not outlive it.
std::array<const std::vector<UpgradeConfig>*, 6> CarConfig::Lists() const {
    return {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs, &WheelsConfigs, &BreaksConfigs, &FuelConfigs};
}

std::vector<UpgradeConfig> CarConfig::AllUpgrades() const {
    std::vector<UpgradeConfig> all;
    // Entries are copied, so changing the result leaves the record as it was; GetUpgradeConfig
    // gives access to the entry itself.
    for (const std::vector<UpgradeConfig>* list : Lists()) all.insert(all.end(), list->begin(), list->end());
    return all;
}

UpgradeState CarConfig::GetUpgradeState(std::string_view upgradeId) const {
    for (const std::vector<UpgradeConfig>* list : Lists()) {
        for (const UpgradeConfig& config : *list) {
            if (config.Id == upgradeId) return config.State;
        }
    }
    return UpgradeState::Closed;
}

UpgradeConfig* CarConfig::GetUpgradeConfig(std::string_view upgradeId) {
    // Lists() yields const pointers, so the lists are named again here. Keep the order the same in
    // both, or a duplicate id could make this method and GetUpgradeState pick different entries.
    for (std::vector<UpgradeConfig>* list : {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs,
                                             &WheelsConfigs, &BreaksConfigs, &FuelConfigs}) {
        for (UpgradeConfig& config : *list) {
            if (config.Id == upgradeId) return &config;
        }
    }
    return nullptr;
}

void CarConfig::UpdateLockState() {
    const CarsSettings* cars = CarsSettings::Instance();
    const CarInfo* info = cars != nullptr ? cars->GetCarInfoById(Id) : nullptr;
    // Works in one direction: a price lowered from 500 to 0 opens the car, while one raised from 0
    // to 500 leaves an open car open.
    if (info != nullptr && info->Price <= 0) State = CarState::Opened;
}

}  // namespace rr
