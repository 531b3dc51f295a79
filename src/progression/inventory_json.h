#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progression/inventory.h"

namespace rr {

// The inventory's stored JSON text. Written compact, one member per field in declared order,
// enumerations and balances as JSON integers (balances to 64 bits), every list present:
//   {"CurrencyBalances":[{"Id":"Coin","Balance":250}],
//    "CarConfigs":[{"Id":"Jeep","State":1,"EngineConfigs":[{"Id":"Jeep_Engine_0","State":1}],
//                   "TransmissionConfigs":[],"SuspensionConfigs":[],"WheelsConfigs":[],
//                   "BreaksConfigs":[],"FuelConfigs":[]}],
//    "LevelConfigs":[{"Id":"Meadow","State":1,"ReachedDistance":412}]}
// (shown wrapped; the text has no spaces or line breaks). Reading matches members by name, ignores
// unknown members and leaves missing ones fresh; any member of the wrong type or out of range makes
// the whole text unreadable.
class InventoryJson {
public:
    /// The JSON text of an inventory.
    static std::string Write(const Inventory& inventory);
    /// The inventory of a JSON text; none when the text is not JSON or not of the inventory's shape,
    /// with error (when given) naming the member and the reason.
    static std::optional<Inventory> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace rr
