#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A JSON value whose objects keep their members in file order. Game code uses this alias and never
// includes nlohmann directly.
using Json = nlohmann::ordered_json;

// Parses strict JSON text (no comments, no trailing commas, UTF-8). Returns none on failure and,
// when error is given, sets it to a message with the line and column. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Writes a value as JSON text: compact with indent < 0, else pretty-printed with that many spaces.
// Doubles are written with 17 significant digits, so they read back exactly; invalid UTF-8 in
// strings is replaced by U+FFFD; NaN and infinities are written as null. Never throws.
std::string DumpJson(const Json& value, int indent = -1);

// The member of an object by name, or none (nullptr) when value is not an object or has no such
// member.
const Json* FindMember(const Json& object, std::string_view name);

// Typed readers for records read "public fields by name". Each one:
// - leaves out unchanged and returns true when the member is missing (the record keeps its default);
// - returns false when object is not an object, when the member has another JSON type, or when its
//   number does not fit out; out is then unchanged and error (when given) names the member, as in
//   "member 'Price' must be an integer, found string";
// - stores the value and returns true otherwise.
// Numbers: an integer reader accepts any JSON number with an integral value that fits (so 3, 3.0 and
// 3e0 read as 3; 3.5 is an error), though one written with a fraction or exponent only within
// +-2^53, where a double is exact; a float reader accepts any number within float's range.

// Reads a JSON boolean.
bool ReadMember(const Json& object, std::string_view name, bool& out, std::string* error = nullptr);

// Reads an integral JSON number from -2^31 to 2^31 - 1.
bool ReadMember(const Json& object, std::string_view name, int& out, std::string* error = nullptr);

// Reads an integral JSON number from -2^63 to 2^63 - 1.
bool ReadMember(const Json& object, std::string_view name, std::int64_t& out, std::string* error = nullptr);

// Reads a JSON number within float's finite range (rounded to the nearest float).
bool ReadMember(const Json& object, std::string_view name, float& out, std::string* error = nullptr);

// Reads a JSON number.
bool ReadMember(const Json& object, std::string_view name, double& out, std::string* error = nullptr);

// Reads a JSON string (UTF-8).
bool ReadMember(const Json& object, std::string_view name, std::string& out, std::string* error = nullptr);

// Like ReadMember, but a missing member is an error too ("member 'Id' is missing").
template <class T>
bool ReadRequiredMember(const Json& object, std::string_view name, T& out, std::string* error = nullptr) {
    if (object.is_object() && FindMember(object, name) == nullptr) {
        if (error != nullptr) *error = "member '" + std::string(name) + "' is missing";
        return false;
    }
    return ReadMember(object, name, out, error);
}

}  // namespace platform
