/*
 * Spells files in the binary record format by hand, so that the tests do not depend on the writer
 * to produce their input. The small methods append raw values to text, the record methods combine
 * them, and Garage strings those together into a complete file. Builder calls return the object
 * itself, so the order of the chain is the order of the bytes. Nothing is validated, which lets
 * malformed files be made with the same calls. A class record ends before its values: the caller
 * must add one per member, in declared order.
 */
#pragma once

// A schema and a byte builder shared by the tests of the binary object writer and reader.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/nrbf_graph.h"

namespace nrbf_test {

inline constexpr const char* kLibrary = "Garage, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The generic type's name contains the full library name of its argument. Building it from
// kLibrary keeps the two identical.
inline const std::string kCarList = std::string("System.Collections.Generic.List`1[[Car, ") + kLibrary + "]]";

// Garage { Title: string, Level: int, Cars: List<Car> }; List { _items: Car[], _size, _version };
// Car { Name: string, Speed: int, Trailer: Car }.
inline const platform::NrbfSchema& Schema() {
    using platform::NrbfMemberKind;
    // The bool is true for the class that lives outside the library, whose record therefore
    // carries no library id. Names must match the records below exactly, including the "[]" of the
    // array member.
    static const platform::NrbfSchema schema{
        kLibrary,
        {
            {"Garage",
             false,
             {{"Title", NrbfMemberKind::String, {}},
              {"Level", NrbfMemberKind::Int32, {}},
              {"Cars", NrbfMemberKind::SystemClass, kCarList}}},
            {kCarList,
             true,
             {{"_items", NrbfMemberKind::Class, "Car[]"},
              {"_size", NrbfMemberKind::Int32, {}},
              {"_version", NrbfMemberKind::Int32, {}}}},
            {"Car",
             false,
             {{"Name", NrbfMemberKind::String, {}},
              {"Speed", NrbfMemberKind::Int32, {}},
              {"Trailer", NrbfMemberKind::Class, "Car"}}},
        },
        "Garage",
    };
    return schema;
}

// Writes record-format bytes by hand.
class Bytes {
public:
    Bytes& Byte(int value) {
        text.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& Int(std::int32_t value) {
        // Writes the low byte first, so 100 becomes 64 00 00 00 in hex. The cast to unsigned keeps
        // the shifts free of sign extension; -1 gives four ff bytes.
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<int>((static_cast<std::uint32_t>(value) >> shift) & 0xff));
        return *this;
    }
    Bytes& Str(std::string_view value) {
        // Counts bytes, not characters. Seven bits go out at a time, low ones first, with the top
        // bit set while more follow: 300 becomes ac 02, since 300 & 7f is 2c and 300 >> 7 is 2.
        auto length = static_cast<std::uint32_t>(value.size());
        while (length >= 0x80) {
            Byte(static_cast<int>((length & 0x7f) | 0x80));
            length >>= 7;
        }
        Byte(static_cast<int>(length));
        text.append(value);
        return *this;
    }
    // Adds no length prefix, for text that follows a length written by hand.
    Bytes& Raw(std::string_view value) {
        text.append(value);
        return *this;
    }

    // The common records of a garage file.
    Bytes& Header(std::int32_t root = 1) { return Byte(0).Int(root).Int(-1).Int(1).Int(0); }
    Bytes& Library(std::int32_t id = 100) { return Byte(12).Int(id).Str(kLibrary); }
    // ClassWithMembersAndTypes of Garage, up to its values.
    Bytes& GarageClass(std::int32_t id = 1, std::string_view name = "Garage") {
        Byte(5).Int(id).Str(name).Int(3).Str("Title").Str("Level").Str("Cars");
        // First one kind byte per member: string, primitive, system class. Then details for those
        // that need them: 8 for the int, the type name for the list, nothing for the string. The
        // last number must be the id given to Library.
        return Byte(1).Byte(0).Byte(3).Byte(8).Str(kCarList).Int(100);
    }
    Bytes& ListClass(std::int32_t id = 2) {
        Byte(4).Int(id).Str(kCarList).Int(3).Str("_items").Str("_size").Str("_version");
        return Byte(4).Byte(0).Byte(0).Str("Car[]").Int(100).Byte(8).Byte(8);
    }
    Bytes& CarClass(std::int32_t id) {
        Byte(5).Int(id).Str("Car").Int(3).Str("Name").Str("Speed").Str("Trailer");
        // The first 100 belongs to the type of Trailer, the second to Car itself.
        return Byte(1).Byte(0).Byte(4).Byte(8).Str("Car").Int(100).Int(100);
    }
    // Ends after the element type, so the caller must add references or null runs that cover
    // length elements.
    Bytes& CarArray(std::int32_t id, std::int32_t length) { return Byte(7).Int(id).Byte(0).Int(1).Int(length).Byte(4).Str("Car").Int(100); }
    Bytes& String(std::int32_t id, std::string_view value) { return Byte(6).Int(id).Str(value); }
    Bytes& Ref(std::int32_t id) { return Byte(9).Int(id); }
    Bytes& Null() { return Byte(10); }
    Bytes& End() { return Byte(11); }

    // A whole valid file: a garage titled "Home" at level 3 with the cars' names and no trailers.
    Bytes& Garage(std::initializer_list<std::string_view> cars) {
        const auto count = static_cast<std::int32_t>(cars.size());
        Header().Library().GarageClass().String(50, "Home").Int(3).Ref(2);
        ListClass().Ref(3).Int(count).Int(count);
        CarArray(3, count);
        // These references point forward to cars that are written only after the array.
        for (std::int32_t i = 0; i < count; ++i) Ref(10 + i);
        std::int32_t i = 0;
        for (std::string_view car : cars) {
            if (i == 0) {
                CarClass(10);
            } else {
                Byte(1).Int(10 + i).Int(10);  // ClassWithId
            }
            // Name ids start at 60 and speeds go 10, 20, 30. At most 40 cars fit, because the 41st
            // would take id 50, which the title already has.
            String(60 + i, car).Int(10 * (i + 1)).Null();
            ++i;
        }
        return End();
    }

    std::string text;
};

}  // namespace nrbf_test
