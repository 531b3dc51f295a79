#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Stored settings: int, float and string values by key, kept in one JSON file.
//
// File layout, one object member per key, sorted by key (bytewise):
//   {
//     "AppStatSessionsCount": {"type": "int", "value": 12},
//     "MusicVolume": {"type": "float", "value": 0.75},
//     "lang": {"type": "string", "value": "ru"}
//   }
// "int" values are JSON integers from -2^31 to 2^31 - 1; "float" values are JSON numbers written
// with 17 significant digits, so every float reads back bit for bit (NaN and the infinities are
// the strings "NaN", "Infinity" and "-Infinity"); "string" values are UTF-8 JSON strings of any
// length (invalid UTF-8 is replaced by U+FFFD when written).
//
// Loading: a missing file gives an empty store. A file that cannot be read or parsed, or whose top
// level is not an object, is moved aside (MoveAside), an error naming the file and the reason is
// logged, and the store starts empty. A file whose top level is an object but some of whose entries
// are malformed (unknown type, value of the wrong kind or out of range) is also moved aside and
// logged, naming each bad key, but its well-formed entries are kept and written back at the next
// flush, so one bad entry never loses the player's progress.
//
// Saving: changes live in memory until Flush, which writes the whole file with
// WriteFileAtomically only when something changed. Not thread-safe: one owner (the engine) uses it.
// Not copyable: one store owns its file.
class SettingsStore {
public:
    // Opens the store kept in this file, loading it when it exists. The file's folder must exist
    // by the first flush.
    explicit SettingsStore(std::filesystem::path file);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The file this store is kept in.
    const std::filesystem::path& File() const { return _file; }

    // The int under key, or defaultValue when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    // The float under key, or defaultValue when the key is absent or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // The string under key, or defaultValue when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Stores an int under key, replacing any value of any type.
    void SetInt(std::string_view key, int value);

    // Stores a float under key, replacing any value of any type.
    void SetFloat(std::string_view key, float value);

    // Stores a string under key, replacing any value of any type.
    void SetString(std::string_view key, std::string_view value);

    // True when key holds a value of any type.
    bool HasKey(std::string_view key) const;

    // Removes key; an absent key does nothing.
    void DeleteKey(std::string_view key);

    // Removes every key.
    void DeleteAll();

    // True when the store has changes that Flush has not yet written.
    bool IsDirty() const { return _dirty; }

    // Writes the store when it is dirty; does nothing and returns true otherwise. On failure returns
    // false, keeps the changes dirty so a later flush retries, and logs an error naming the file
    // (once per run of failures, so a per-frame flush does not flood the log; a later success is
    // logged too).
    bool Flush();

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Store(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    int _failedFlushes = 0;
};

}  // namespace platform
