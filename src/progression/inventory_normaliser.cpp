/*
 * Repairs an inventory just read from storage so that its states and upgrade lists fit the
 * enumerations and the car catalogue. States are checked first, which needs no catalogue; then
 * each car the catalogue knows gets its missing ladder steps. Both passes change the inventory in
 * place and collect short texts, which become one log line per pass and decide the returned flag.
 * The slot pairing and the ordered insert are shared with the purchase code, so a step bought
 * later lands in the same place as one added at load.
 */
#include "progression/inventory_normaliser.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"

namespace rr {
namespace {

// Works for enumerations numbered without gaps from 0 to last: with last = 1, a stored 7 or -1
// fails.
template <class Enum>
bool InRange(Enum state, Enum last) {
    const int value = static_cast<int>(state);
    return value >= 0 && value <= static_cast<int>(last);
}

// Sets every state outside its enumeration to Closed; names each in `found`.
void CloseOutOfRangeStates(Inventory& inventory, std::vector<std::string>& found) {
    const auto note = [&found](const std::string& what, int value) {
        found.push_back(what + " State " + std::to_string(value));
    };
    for (CarConfig& car : inventory.CarConfigs) {
        if (!InRange(car.State, CarState::Opened)) {
            // Noted before the reset below, while the bad number is still there to report.
            note("car '" + car.Id + "'", static_cast<int>(car.State));
            car.State = CarState::Closed;
        }
        for (std::vector<UpgradeConfig>* list :
             {&car.EngineConfigs, &car.TransmissionConfigs, &car.SuspensionConfigs, &car.WheelsConfigs,
              &car.BreaksConfigs, &car.FuelConfigs}) {
            for (UpgradeConfig& upgrade : *list) {
                if (InRange(upgrade.State, UpgradeState::Installed)) continue;
                note("upgrade '" + upgrade.Id + "' of car '" + car.Id + "'", static_cast<int>(upgrade.State));
                upgrade.State = UpgradeState::Closed;
            }
        }
    }
    for (LevelProgress& level : inventory.LevelConfigs) {
        if (InRange(level.State, LevelState::Opened)) continue;
        note("level '" + level.Id + "'", static_cast<int>(level.State));
        level.State = LevelState::Closed;
    }
}

// Adds the ladder steps a car record lacks; returns how many.
int CompleteCarRecord(const CarInfo& carInfo, CarConfig& config) {
    // The steps are matched by id alone, so an entry already present keeps its state, even when
    // the step is free in the catalogue.
    int added = 0;
    for (const UpgradeSlot& slot : UpgradeSlots(carInfo, config)) {
        for (const UpgradeInfo& step : *slot.ladder) {
            const bool present = std::any_of(slot.configs->begin(), slot.configs->end(),
                                             [&](const UpgradeConfig& entry) { return entry.Id == step.Id; });
            if (present) continue;
            InsertInLadderOrder(slot, step.Id, step.Price <= 0 ? UpgradeState::Opened : UpgradeState::Closed);
            ++added;
        }
    }
    return added;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

// The slots point into carInfo and config, so both must outlive them and stay where they are in
// memory.
std::array<UpgradeSlot, 6> UpgradeSlots(const CarInfo& carInfo, CarConfig& config) {
    return {{
        {&carInfo.EngineUpgradesInfo, &config.EngineConfigs},
        {&carInfo.TransmissionUpgradesInfo, &config.TransmissionConfigs},
        {&carInfo.SuspensionUpgradesInfo, &config.SuspensionConfigs},
        {&carInfo.WheelsUpgradesInfo, &config.WheelsConfigs},
        {&carInfo.BreaksUpgradesInfo, &config.BreaksConfigs},
        {&carInfo.FuelUpgradesInfo, &config.FuelConfigs},
    }};
}

// With a ladder A, B, C, D and a list A, C, X, adding B (index 1) stops at C (index 2) and gives
// A, B, C, X. Adding D (index 3) then stops at X, which the ladder lacks and so counts as 4. The
// returned reference, like others into this list, holds only until the list next changes.
UpgradeConfig& InsertInLadderOrder(const UpgradeSlot& slot, std::string_view upgradeId, UpgradeState state) {
    auto ladderIndex = [&](std::string_view id) {
        const auto found = std::find_if(slot.ladder->begin(), slot.ladder->end(),
                                        [&](const UpgradeInfo& step) { return step.Id == id; });
        return found - slot.ladder->begin();  // the ladder's size for an entry it no longer holds
    };
    const auto index = ladderIndex(upgradeId);
    const auto before =
        std::find_if(slot.configs->begin(), slot.configs->end(),
                     [&](const UpgradeConfig& entry) { return ladderIndex(entry.Id) > index; });
    return *slot.configs->insert(before, UpgradeConfig(std::string(upgradeId), state));
}

bool NormaliseLoadedInventory(Inventory& inventory) {
    std::vector<std::string> outOfRange;
    CloseOutOfRangeStates(inventory, outOfRange);
    if (!outOfRange.empty()) {
        platform::Log::Error("The stored inventory held states out of range, read as not owned: " +
                             Joined(outOfRange));
    }

    std::vector<std::string> completed;
    if (const CarsSettings* cars = CarsSettings::Instance()) {
        for (CarConfig& config : inventory.CarConfigs) {
            const CarInfo* info = cars->GetCarInfoById(config.Id);
            // A car the catalogue does not know keeps its record as it is.
            const int added = info != nullptr ? CompleteCarRecord(*info, config) : 0;
            if (added > 0) completed.push_back(config.Id + " (" + std::to_string(added) + ")");
        }
    }
    if (!completed.empty()) {
        platform::Log::Message(
            "Stored car records completed with their missing ladder steps from the catalogue: " +
            Joined(completed));
    }
    return !outOfRange.empty() || !completed.empty();
}

}  // namespace rr
