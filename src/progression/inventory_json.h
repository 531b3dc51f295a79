#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// unknown members and leaves missing ones fresh. It salvages: a member of the wrong type or out of
// range is dropped (its field stays fresh), a record that is not an object or whose "Id" is not a
// string is dropped from its list, and everything else is kept. A "Balance" past the 64-bit range
// is held at the range's end instead.
class InventoryJson {
public:
    /// The JSON text of an inventory.
    static std::string Write(const Inventory& inventory);
    /// The inventory of a JSON text; none only when the text is not JSON at all (error, when given,
    /// says why). Every member or record left out is listed in dropped (when given) with its path and
    /// the reason, and the first of them is also put in error; an empty list means a clean read.
    static std::optional<Inventory> Read(std::string_view text, std::string* error = nullptr,
                                         std::vector<std::string>* dropped = nullptr);
};

}  // namespace rr
