/*
 * Keeps typed settings in a sorted map, loaded from a JSON file when the store is built and
 * written back whole on a flush. Each value is saved with its type name, so loading restores the
 * same variant alternative. Setters and deletions change only the map and mark it dirty, and a
 * flush clears that mark once the write has succeeded. Unusable files are moved aside during
 * loading, before a later flush could replace them.
 */
#include "platform/storage/settings_store.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"

namespace platform {
namespace {

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

// JSON numbers cannot express NaN or the infinities, so these become strings that FloatFromJson
// recognises. Other floats widen to double without loss.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

bool FloatFromJson(const Json& value, float& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (text == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Refused before the cast, since converting a double outside the float range is undefined. For
    // example, 1e39 is above the largest float, about 3.4e38, and makes the entry malformed.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(number);
    return true;
}

using SettingValue = std::variant<int, float, std::string>;

// Reads one {"type": ..., "value": ...} entry; false when it is malformed.
bool EntryFromJson(const Json& entry, SettingValue& out) {
    std::string type;
    if (!entry.is_object() || !ReadRequiredMember(entry, "type", type)) return false;
    const Json* value = FindMember(entry, "value");
    if (value == nullptr) return false;
    if (type == kTypeInt) {
        int number = 0;
        // The kind is checked before the conversion, so a string such as "12" is not taken as an
        // int.
        if (!value->is_number() || !ReadMember(entry, "value", number)) return false;
        out = number;
        return true;
    }
    if (type == kTypeFloat) {
        float number = 0.0f;
        if (!FloatFromJson(*value, number)) return false;
        out = number;
        return true;
    }
    if (type == kTypeString && value->is_string()) {
        out = value->get<std::string>();
        return true;
    }
    return false;
}

// Visitor for std::visit, with one overload per alternative of the variant. The type name it
// writes is what lets a float of 1 come back as a float and not as an int.
struct EntryWriter {
    Json operator()(int value) const { return {{"type", kTypeInt}, {"value", value}}; }
    Json operator()(float value) const { return {{"type", kTypeFloat}, {"value", FloatToJson(value)}}; }
    Json operator()(const std::string& value) const { return {{"type", kTypeString}, {"value", value}}; }
};

// Equal type and value; floats compare by bits, so NaN equals itself and -0 differs from 0.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    // Comparing the alternatives first also makes the std::get below valid, as it would throw if b
    // held another type.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

void SettingsStore::Load() {
    std::error_code existsError;
    // Looks at the name itself without following a link, so a dangling symbolic link does not pass
    // for a missing file: it goes on to the read, fails there and is moved aside.
    const auto status = std::filesystem::symlink_status(_file, existsError);
    if (!std::filesystem::exists(status)) return;

    const std::string name = "'" + _file.string() + "'";
    const std::optional<std::string> text = ReadFileText(_file, kStoredFileMaxBytes);
    if (!text) {
        Log::Error("Stored settings " + name + " cannot be read; starting with empty settings");
        // The file must leave its name now, because the next successful flush renames new contents
        // over that name and the old bytes would be lost.
        MoveAside(_file, "stored settings that cannot be read");
        return;
    }
    std::string parseError;
    const std::optional<Json> root = ParseJson(*text, &parseError);
    if (!root || !root->is_object()) {
        const std::string reason =
            root ? "the top level is a " + std::string(root->type_name()) + ", not an object"
                 : "not valid JSON: " + parseError;
        Log::Error("Stored settings " + name + " are unusable (" + reason +
                   "); starting with empty settings");
        MoveAside(_file, reason);
        return;
    }
    // Bad keys are gathered and reported together, so the file is moved aside once however many
    // entries are malformed.
    std::vector<std::string> badKeys;
    for (const auto& [key, entry] : root->items()) {
        Value value;
        if (EntryFromJson(entry, value)) {
            _values.insert_or_assign(key, std::move(value));
        } else {
            badKeys.push_back(key);
        }
    }
    if (badKeys.empty()) return;
    std::string list;
    for (const std::string& key : badKeys) list += (list.empty() ? "'" : ", '") + key + "'";
    Log::Error("Stored settings " + name + " have malformed entries " + list +
               "; they are dropped and the other entries kept");
    MoveAside(_file, "malformed entries " + list);
    // The file has just been moved away, so the kept entries exist only in memory. Marking the
    // store dirty makes the next flush write them even if nobody changes a setting: with one bad
    // entry out of three, the new file holds the other two.
    _dirty = true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    // The map's std::less<> comparator allows lookup by string_view without building a
    // std::string.
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // get_if gives null when another type is stored, so no conversion takes place: asking for an
    // int where the float 0.75 is kept returns the default.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    // Copied into a std::string because the store must own its text; the caller's view may not
    // outlive this call.
    Store(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    // Returning before the dirty mark means that deleting an absent key causes no file write.
    if (found == _values.end()) return;
    _values.erase(found);
    _dirty = true;
}

void SettingsStore::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

// The setters all end here, so this is the one place that decides whether a set counts as a
// change.
void SettingsStore::Store(std::string_view key, Value value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        // Storing an equal value leaves the store clean, so setting the same volume every frame
        // does not rewrite the file. A change of type alone, such as int 1 over float 1, does
        // count.
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _dirty = true;
}

bool SettingsStore::Flush() {
    if (!_dirty) return true;
    Json root = Json::object();
    // The file is rebuilt from the whole map each time, so deleted keys vanish from it simply by
    // being absent here.
    for (const auto& [key, value] : _values) root[key] = std::visit(EntryWriter{}, value);
    std::string error;
    if (!WriteFileAtomically(_file, DumpJson(root, 2) + "\n", &error)) {
        // Only the first failure of a run is logged. Three failures followed by a success give one
        // error and then one message that counts 3 failed attempts.
        if (_failedFlushes++ == 0) {
            Log::Error("Could not save stored settings to '" + _file.string() + "': " + error +
                       "; the changes are kept and will be retried");
        }
        return false;
    }
    if (_failedFlushes > 0) {
        Log::Message("Saved stored settings to '" + _file.string() + "' after " +
                     std::to_string(_failedFlushes) + " failed attempts");
        _failedFlushes = 0;
    }
    // Reached only after a successful write; the failure path returns earlier with the mark still
    // set, which is what makes the next flush try again.
    _dirty = false;
    return true;
}

}  // namespace platform
