/*
 * Converts an inventory to JSON text and back. Write builds three arrays under one object; Read
 * parses the text and lets SalvageReader walk the same arrays, going from list to record to
 * upgrade and passing the path down so that each drop can be named. Only text that is not JSON
 * makes Read fail; other input gives an inventory, possibly an empty one, plus a list of drops.
 * Member names are spelled out separately in both directions, so a renamed one must change in both
 * or stored values are silently ignored.
 */
#include "progression/inventory_json.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/serial/json.h"

namespace rr {
namespace {

using platform::Json;

Json UpgradeList(const std::vector<UpgradeConfig>& list) {
    Json array = Json::array();
    for (const UpgradeConfig& upgrade : list) {
        Json entry = Json::object();
        entry["Id"] = upgrade.Id;
        // Stored as the enumerator's number, so renumbering the enum would change the meaning of
        // texts already written.
        entry["State"] = static_cast<int>(upgrade.State);
        array.push_back(std::move(entry));
    }
    return array;
}

// What a value of the wrong kind turned out to be: its type, or the number itself.
std::string Found(const Json& value) {
    // A number is shown as itself, since its value may be the fault, as with 2.5 for an integer.
    // Other kinds show only their type, which keeps long texts and whole objects out of the
    // message.
    return value.is_number() ? value.dump() : std::string(value.type_name());
}

// Reads a stored text member by member, keeping whatever is well formed. A malformed member is
// dropped (its field stays fresh) and a malformed record is dropped from its list; each drop is
// noted with its path, as in "CarConfigs[2].EngineConfigs[1].State: expected an integer, found 2.5".
class SalvageReader {
public:
    // Only a reference is kept, so the vector must outlive the reader.
    explicit SalvageReader(std::vector<std::string>& dropped) : _dropped(dropped) {}

    Inventory ReadInventory(const Json& root) {
        Inventory inventory;
        if (!root.is_object()) {
            Drop("(top level)", "expected an object, found " + Found(root));
            return inventory;
        }
        // The order of these calls sets the order of the drops, and so which one
        // InventoryJson::Read passes on as its error.
        ReadList(root, "", "CurrencyBalances", inventory.CurrencyBalances, &SalvageReader::ReadBalance);
        ReadList(root, "", "CarConfigs", inventory.CarConfigs, &SalvageReader::ReadCar);
        ReadList(root, "", "LevelConfigs", inventory.LevelConfigs, &SalvageReader::ReadLevel);
        return inventory;
    }

private:
    static std::string Join(const std::string& path, std::string_view name) {
        // At the top level the path is empty and the name stands alone, without a leading dot.
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    void Drop(const std::string& path, std::string why) { _dropped.push_back(path + ": " + std::move(why)); }

    // Reads each element of an array member with readEntry; an element it refuses is left out.
    template <class List, class ReadEntry>
    void ReadList(const Json& object, const std::string& path, std::string_view name, List& out, ReadEntry readEntry) {
        const Json* list = platform::FindMember(object, name);
        // An absent list is not a drop; out simply stays as it was.
        if (list == nullptr) return;
        const std::string where = Join(path, name);
        if (!list->is_array()) {
            Drop(where, "expected an array, found " + Found(*list));
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A fresh entry on each pass keeps values of a refused record from leaking into the
            // next. The path index counts positions in the text, so it can run ahead of the index
            // in out once something has been dropped.
            typename List::value_type entry;
            if ((this->*readEntry)((*list)[i], where + "[" + std::to_string(i) + "]", entry)) {
                out.push_back(std::move(entry));
            }
        }
    }

    // An entry's record must be an object with a string id (or none); otherwise the record is dropped.
    bool ReadRecordId(const Json& record, const std::string& path, std::string& id) {
        if (!record.is_object()) {
            Drop(path, "expected an object, found " + Found(record));
            return false;
        }
        const Json* member = platform::FindMember(record, "Id");
        // A record without an id is accepted and keeps the id it was constructed with.
        if (member == nullptr) return true;
        // An id of the wrong type costs the whole record, unlike other members, where only the
        // field is lost.
        if (!member->is_string()) {
            Drop(Join(path, "Id"), "expected a string, found " + Found(*member) + "; the record is dropped");
            return false;
        }
        id = member->get<std::string>();
        return true;
    }

    void ReadInt(const Json& record, const std::string& path, std::string_view name, int& out) {
        const Json* member = platform::FindMember(record, name);
        // A missing member and a successful read both end here without a note; only a failed read
        // goes on to explain itself.
        if (member == nullptr || platform::ReadMember(record, name, out)) return;
        // Chooses the wording of the drop. 3000000000 is a whole number but too large for an int,
        // so the message gives the range; 2.5 or a string gets the plain "expected an integer".
        const bool integral = member->is_number_integer() || member->is_number_unsigned() ||
                              (member->is_number_float() && std::trunc(member->get<double>()) == member->get<double>());
        Drop(Join(path, name), std::string(integral ? "expected an integer from -2147483648 to 2147483647"
                                                    : "expected an integer") +
                                   ", found " + Found(*member));
    }

    template <class Enum>
    void ReadState(const Json& record, const std::string& path, Enum& out) {
        // Starts from the current state, so a missing member writes the same value back.
        int value = static_cast<int>(out);
        ReadInt(record, path, "State", value);
        out = static_cast<Enum>(value);
    }

    // A balance past the 64-bit range is held at its end rather than lost; a fraction is malformed.
    void ReadBalanceAmount(const Json& record, const std::string& path, std::int64_t& out) {
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
        const Json* member = platform::FindMember(record, "Balance");
        if (member == nullptr) return;
        // Handled before the signed case because an unsigned value may exceed the signed range:
        // 9223372036854775808 is one past kMax and becomes kMax.
        if (member->is_number_unsigned()) {
            const auto value = member->get<std::uint64_t>();
            out = value > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(value);
            return;
        }
        if (member->is_number_integer()) {
            out = member->get<std::int64_t>();
            return;
        }
        if (member->is_number_float()) {
            const double value = member->get<double>();
            // 2 to the power 63 is exact as a double, while kMax is not and would round up to it.
            // Comparing with the exact power keeps the cast below within range: 1e19 becomes kMax,
            // -1e19 becomes kMin, and -limit itself converts exactly.
            const double limit = std::ldexp(1.0, 63);
            // A whole number written as a float, such as 150.0, is accepted; 2.5 falls through to
            // the drop below, as do values that are not numbers.
            if (std::trunc(value) == value) {
                out = value >= limit ? kMax : value < -limit ? kMin : static_cast<std::int64_t>(value);
                return;
            }
        }
        Drop(Join(path, "Balance"), "expected an integer, found " + Found(*member));
    }

    bool ReadBalance(const Json& record, const std::string& path, CurrencyBalance& balance) {
        // The id is checked before the amount, so a refused record leaves one note and its balance
        // is not examined.
        if (!ReadRecordId(record, path, balance.Id)) return false;
        ReadBalanceAmount(record, path, balance.Balance);
        return true;
    }

    bool ReadUpgrade(const Json& record, const std::string& path, UpgradeConfig& upgrade) {
        // Returning false removes only this upgrade from its list; the car around it is kept.
        if (!ReadRecordId(record, path, upgrade.Id)) return false;
        ReadState(record, path, upgrade.State);
        return true;
    }

    bool ReadCar(const Json& record, const std::string& path, CarConfig& car) {
        if (!ReadRecordId(record, path, car.Id)) return false;
        ReadState(record, path, car.State);
        // The results of these lists do not affect the car: a malformed list or upgrade is noted
        // and the remaining parts are still read. Upgrades keep their stored order, less the
        // dropped ones.
        ReadList(record, path, "EngineConfigs", car.EngineConfigs, &SalvageReader::ReadUpgrade);
        ReadList(record, path, "TransmissionConfigs", car.TransmissionConfigs, &SalvageReader::ReadUpgrade);
        ReadList(record, path, "SuspensionConfigs", car.SuspensionConfigs, &SalvageReader::ReadUpgrade);
        ReadList(record, path, "WheelsConfigs", car.WheelsConfigs, &SalvageReader::ReadUpgrade);
        ReadList(record, path, "BreaksConfigs", car.BreaksConfigs, &SalvageReader::ReadUpgrade);
        ReadList(record, path, "FuelConfigs", car.FuelConfigs, &SalvageReader::ReadUpgrade);
        return true;
    }

    bool ReadLevel(const Json& record, const std::string& path, LevelProgress& level) {
        if (!ReadRecordId(record, path, level.Id)) return false;
        ReadState(record, path, level.State);
        // A malformed distance is noted, but the level still returns true and keeps its id and
        // state.
        ReadInt(record, path, "ReachedDistance", level.ReachedDistance);
        return true;
    }

    std::vector<std::string>& _dropped;
};

}  // namespace

// Lists are written in their stored order, and an empty inventory still gives an object with three
// empty arrays. Nothing is checked or left out on the way.
std::string InventoryJson::Write(const Inventory& inventory) {
    Json balances = Json::array();
    for (const CurrencyBalance& balance : inventory.CurrencyBalances) {
        Json entry = Json::object();
        entry["Id"] = balance.Id;
        entry["Balance"] = balance.Balance;
        balances.push_back(std::move(entry));
    }
    Json cars = Json::array();
    for (const CarConfig& car : inventory.CarConfigs) {
        Json entry = Json::object();
        entry["Id"] = car.Id;
        entry["State"] = static_cast<int>(car.State);
        entry["EngineConfigs"] = UpgradeList(car.EngineConfigs);
        entry["TransmissionConfigs"] = UpgradeList(car.TransmissionConfigs);
        entry["SuspensionConfigs"] = UpgradeList(car.SuspensionConfigs);
        entry["WheelsConfigs"] = UpgradeList(car.WheelsConfigs);
        entry["BreaksConfigs"] = UpgradeList(car.BreaksConfigs);
        entry["FuelConfigs"] = UpgradeList(car.FuelConfigs);
        cars.push_back(std::move(entry));
    }
    Json levels = Json::array();
    for (const LevelProgress& level : inventory.LevelConfigs) {
        Json entry = Json::object();
        entry["Id"] = level.Id;
        entry["State"] = static_cast<int>(level.State);
        entry["ReachedDistance"] = level.ReachedDistance;
        levels.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["CurrencyBalances"] = std::move(balances);
    root["CarConfigs"] = std::move(cars);
    root["LevelConfigs"] = std::move(levels);
    return platform::DumpJson(root);
}

std::optional<Inventory> InventoryJson::Read(std::string_view text, std::string* error,
                                             std::vector<std::string>* dropped) {
    std::string problem;
    const std::optional<Json> json = platform::ParseJson(text, &problem);
    // The only failure. It returns before dropped is touched, so the caller's vector keeps its
    // earlier contents.
    if (!json) {
        if (error != nullptr) *error = "not valid JSON: " + problem;
        return std::nullopt;
    }
    std::vector<std::string> drops;
    // The temporary reader writes into drops, which is complete once ReadInventory returns.
    Inventory inventory = SalvageReader(drops).ReadInventory(*json);
    // A salvaged inventory may come with a non-empty error, so success has to be judged by the
    // optional and not by the text. A clean read clears the error. The first drop is copied here
    // before the next line moves the vector away.
    if (error != nullptr) *error = drops.empty() ? std::string() : drops.front();
    if (dropped != nullptr) *dropped = std::move(drops);
    return inventory;
}

}  // namespace rr
