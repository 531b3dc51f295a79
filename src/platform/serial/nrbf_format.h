#pragma once

// Internal to the binary object writer and reader: the record format's constants ([MS-NRBF] 2.1.2)
// and small helpers they share.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::nrbf {

// RecordTypeEnumeration.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

// BinaryTypeEnumeration.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration: the one primitive the files use.
inline constexpr std::uint8_t kPrimitiveInt32 = 8;

// BinaryArrayTypeEnumeration: the one array shape the files use.
inline constexpr std::uint8_t kArraySingle = 0;

// SerializationHeaderRecord values.
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

/// Names taken from a file, made safe to put in a log line: printable ASCII only, at most 64 bytes.
inline std::string PrintableName(std::string_view text) {
    constexpr std::size_t kLimit = 64;
    std::string out;
    for (const char c : text.substr(0, kLimit)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kLimit) out += "...";
    return out;
}

}  // namespace platform::nrbf
