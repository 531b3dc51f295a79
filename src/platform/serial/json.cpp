/*
 * Puts nlohmann's JSON parser and writer behind functions that report failure by return value and
 * message. The typed readers share one path: Locate tells a value that is not an object from a
 * missing member, then the member's type and, where needed, its range are checked. They assign out
 * last, so a failed read leaves it unchanged. The integer readers share a template that handles
 * each way a number can be stored.
 */
#include "platform/serial/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Drops nlohmann's "[json.exception.parse_error.101] " prefix.
std::string PlainMessage(const char* what) {
    std::string text(what);
    if (!text.empty() && text.front() == '[') {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Returns false in every case, so a reader can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, std::string_view name, std::string_view problem) {
    if (error != nullptr) *error = "member '" + std::string(name) + "' " + std::string(problem);
    return false;
}

// Finds the member for a reader: sets found to it, or leaves it null when missing. False (with the
// error set) when object is not an object.
bool Locate(const Json& object, std::string_view name, const Json*& found, std::string* error) {
    if (!object.is_object()) {
        if (error != nullptr) {
            *error = "cannot read member '" + std::string(name) + "' of a " + object.type_name() +
                     ": expected an object";
        }
        return false;
    }
    // A missing member is still a success here. The readers see the null pointer and return true,
    // which keeps the record's default.
    found = FindMember(object, name);
    return true;
}

// Works by how the number is stored: parsed text gives unsigned for 3, signed for -3, and double
// for 3.0, 3e0 or an integer too long for 64 bits. Each form is range-checked in its own type
// before the cast, because a cast first could wrap and pass.
template <class Integer>
bool ReadInteger(const Json& object, std::string_view name, Integer& out, std::string* error,
                 const char* rangeText) {
    const Json* member = nullptr;
    if (!Locate(object, name, member, error)) return false;
    if (member == nullptr) return true;
    if (!member->is_number()) {
        return Fail(error, name, std::string("must be an integer, found ") + member->type_name());
    }
    constexpr auto lowest = std::numeric_limits<Integer>::min();
    constexpr auto highest = std::numeric_limits<Integer>::max();
    // Must come before the is_number_integer test, which is true for unsigned values too. Read as
    // int64_t, 2^63 would turn negative and slip past the upper bound.
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(highest)) {
            return Fail(error, name, std::string("is out of range ") + rangeText + ": " + member->dump());
        }
        out = static_cast<Integer>(value);
        return true;
    }
    if (member->is_number_integer()) {
        const auto value = member->get<std::int64_t>();
        if (value < static_cast<std::int64_t>(lowest) || value > static_cast<std::int64_t>(highest)) {
            return Fail(error, name, std::string("is out of range ") + rangeText + ": " + member->dump());
        }
        out = static_cast<Integer>(value);
        return true;
    }
    const double value = member->get<double>();
    // Refuses 3.5, and also NaN, which never equals itself. An infinity passes this test and is
    // stopped by the limit below.
    if (std::trunc(value) != value) {
        return Fail(error, name, "must be an integer, found " + member->dump());
    }
    // A number that arrived as a double is exact only within +-2^53: beyond that "2^63 + 1" and
    // "2^63" are the same double, so an out-of-range text could pass. Refuse what cannot be exact.
    const double exactLimit = std::ldexp(1.0, std::numeric_limits<double>::digits);
    // digits leaves out the sign bit, so for a 32-bit integer this is 2^31, which is also the
    // smaller of the two limits.
    const double typeLimit = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
    const double limit = std::min(exactLimit, typeLimit);
    // The range is lopsided: for a 32-bit integer -2147483648.0 is accepted, while 2147483648.0
    // equals typeLimit, one past the highest value, and is refused.
    if (value < -limit || value > limit || value == typeLimit) {
        return Fail(error, name, std::string("is out of range ") + rangeText + ": " + member->dump());
    }
    out = static_cast<Integer>(value);
    return true;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        // parse throws on malformed text; the handler below turns that into an empty result.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& exception) {
        if (error != nullptr) *error = PlainMessage(exception.what());
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    // ordered_json searches its members one by one, so the cost grows with the object. The
    // returned pointer looks into object and lasts only while that is unchanged.
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

bool ReadMember(const Json& object, std::string_view name, bool& out, std::string* error) {
    const Json* member = nullptr;
    if (!Locate(object, name, member, error)) return false;
    if (member == nullptr) return true;
    // Nothing is converted: 1 or "true" is an error.
    if (!member->is_boolean()) {
        return Fail(error, name, std::string("must be a boolean, found ") + member->type_name());
    }
    out = member->get<bool>();
    return true;
}

bool ReadMember(const Json& object, std::string_view name, int& out, std::string* error) {
    return ReadInteger(object, name, out, error, "for a 32-bit integer");
}

bool ReadMember(const Json& object, std::string_view name, std::int64_t& out, std::string* error) {
    return ReadInteger(object, name, out, error, "for a 64-bit integer");
}

bool ReadMember(const Json& object, std::string_view name, float& out, std::string* error) {
    const Json* member = nullptr;
    if (!Locate(object, name, member, error)) return false;
    if (member == nullptr) return true;
    if (!member->is_number()) {
        return Fail(error, name, std::string("must be a number, found ") + member->type_name());
    }
    const double value = member->get<double>();
    // Must precede the cast, since converting a double beyond float's range is undefined. 1e39 is
    // refused, while 0.1 passes and is rounded.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Fail(error, name, "is out of range for a float: " + member->dump());
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadMember(const Json& object, std::string_view name, double& out, std::string* error) {
    const Json* member = nullptr;
    if (!Locate(object, name, member, error)) return false;
    if (member == nullptr) return true;
    if (!member->is_number()) {
        return Fail(error, name, std::string("must be a number, found ") + member->type_name());
    }
    // Large integers are rounded without an error: 9007199254740993 reads as 9007199254740992.
    out = member->get<double>();
    return true;
}

bool ReadMember(const Json& object, std::string_view name, std::string& out, std::string* error) {
    const Json* member = nullptr;
    if (!Locate(object, name, member, error)) return false;
    if (member == nullptr) return true;
    if (!member->is_string()) {
        return Fail(error, name, std::string("must be a string, found ") + member->type_name());
    }
    out = member->get<std::string>();
    return true;
}

}  // namespace platform
