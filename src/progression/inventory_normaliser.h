#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "progression/inventory.h"

namespace rr {

struct CarInfo;

// One ladder of a car's catalogue record beside the matching list of the player's record of it.
struct UpgradeSlot {
    const std::vector<UpgradeInfo>* ladder = nullptr;
    std::vector<UpgradeConfig>* configs = nullptr;
};

/// The six ladders of the car beside the record's six lists, engine to fuel tank.
std::array<UpgradeSlot, 6> UpgradeSlots(const CarInfo& carInfo, CarConfig& config);

/// Adds an entry for a step of the slot's ladder to its list, in ladder order among the entries the
/// list has (entries the ladder no longer holds stay after them); returns it.
UpgradeConfig& InsertInLadderOrder(const UpgradeSlot& slot, std::string_view upgradeId, UpgradeState state);

/// Brings an inventory read from storage in line with what the game can show, and logs once what it
/// changed: a stored state outside its enumeration (a car "State" of 7) is read as not owned, and
/// each car record the catalogue knows gets an entry for every step of its ladders it lacks (an old
/// or hand-edited save), in ladder order, the free steps owned. Nothing stored is dropped. Returns
/// true when anything changed, so the caller writes the valid text back.
bool NormaliseLoadedInventory(Inventory& inventory);

}  // namespace rr
