#include "progression/inventory_json.h"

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
        entry["State"] = static_cast<int>(upgrade.State);
        array.push_back(std::move(entry));
    }
    return array;
}

// Reads the members of one stored record; the first problem stops the reading.
class StoredRecord {
public:
    StoredRecord(const Json& object, std::string path, std::string& error)
        : _object(object), _path(std::move(path)), _error(error) {
        if (!object.is_object()) Fail(std::string("must be an object, found ") + object.type_name());
    }

    bool Ok() const { return _ok; }

    template <class T>
    void Read(std::string_view name, T& out) {
        std::string message;
        if (_ok && !platform::ReadMember(_object, name, out, &message)) Fail(Member(name), message);
    }

    template <class Enum>
    void ReadEnum(std::string_view name, Enum& out) {
        int value = static_cast<int>(out);
        Read(name, value);
        if (_ok) out = static_cast<Enum>(value);
    }

    /// Calls readEntry(record, entry) for each element of an array member, appending to out.
    template <class Entry, class List, class ReadEntry>
    void ReadList(std::string_view name, List& out, ReadEntry readEntry) {
        if (!_ok) return;
        const Json* list = platform::FindMember(_object, name);
        if (list == nullptr) return;
        if (!list->is_array()) {
            Fail(Member(name), "member '" + std::string(name) + "' must be an array, found " + list->type_name());
            return;
        }
        for (std::size_t i = 0; i < list->size() && _ok; ++i) {
            StoredRecord record((*list)[i], Member(name) + "[" + std::to_string(i) + "]", _error);
            Entry entry;
            if (record.Ok()) readEntry(record, entry);
            if (!record.Ok()) {
                _ok = false;
                return;
            }
            out.push_back(std::move(entry));
        }
    }

private:
    std::string Member(std::string_view name) const {
        return _path.empty() ? std::string(name) : _path + "." + std::string(name);
    }

    void Fail(std::string message) { Fail(_path, std::move(message)); }
    void Fail(const std::string& where, std::string message) {
        _error = where.empty() ? std::move(message) : where + ": " + message;
        _ok = false;
    }

    const Json& _object;
    std::string _path;
    std::string& _error;
    bool _ok = true;
};

void ReadUpgrade(StoredRecord& record, UpgradeConfig& upgrade) {
    record.Read("Id", upgrade.Id);
    record.ReadEnum("State", upgrade.State);
}

}  // namespace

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

std::optional<Inventory> InventoryJson::Read(std::string_view text, std::string* error) {
    std::string problem;
    const std::optional<Json> json = platform::ParseJson(text, &problem);
    if (!json) {
        if (error != nullptr) *error = "not valid JSON: " + problem;
        return std::nullopt;
    }
    StoredRecord root(*json, "", problem);
    Inventory inventory;
    root.ReadList<CurrencyBalance>("CurrencyBalances", inventory.CurrencyBalances,
                                   [](StoredRecord& record, CurrencyBalance& balance) {
                                       record.Read("Id", balance.Id);
                                       record.Read("Balance", balance.Balance);
                                   });
    root.ReadList<CarConfig>("CarConfigs", inventory.CarConfigs, [](StoredRecord& record, CarConfig& car) {
        record.Read("Id", car.Id);
        record.ReadEnum("State", car.State);
        record.ReadList<UpgradeConfig>("EngineConfigs", car.EngineConfigs, ReadUpgrade);
        record.ReadList<UpgradeConfig>("TransmissionConfigs", car.TransmissionConfigs, ReadUpgrade);
        record.ReadList<UpgradeConfig>("SuspensionConfigs", car.SuspensionConfigs, ReadUpgrade);
        record.ReadList<UpgradeConfig>("WheelsConfigs", car.WheelsConfigs, ReadUpgrade);
        record.ReadList<UpgradeConfig>("BreaksConfigs", car.BreaksConfigs, ReadUpgrade);
        record.ReadList<UpgradeConfig>("FuelConfigs", car.FuelConfigs, ReadUpgrade);
    });
    root.ReadList<LevelProgress>("LevelConfigs", inventory.LevelConfigs,
                                 [](StoredRecord& record, LevelProgress& level) {
                                     record.Read("Id", level.Id);
                                     record.ReadEnum("State", level.State);
                                     record.Read("ReachedDistance", level.ReachedDistance);
                                 });
    if (!root.Ok()) {
        if (error != nullptr) *error = problem;
        return std::nullopt;
    }
    return inventory;
}

}  // namespace rr
