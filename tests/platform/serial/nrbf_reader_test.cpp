/*
 * Feeds hand-built byte strings to the reader and checks either the graph it returns or that it
 * refuses with a message. WithTrailer and withArray surround the few records under test with the
 * rest of a garage file, so the part passed in decides the outcome. Records refer to each other by
 * id: 1 is the garage, 2 its list, 3 the array, and cars start at 10. The accepted inputs show
 * which layouts are tolerated; the refused ones show the rules enforced, among them limits on
 * nesting depth, counts and expanded string size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "nrbf_test_schema.h"
#include "platform/serial/nrbf_reader.h"

namespace {

using nrbf_test::Bytes;
using platform::NrbfGraph;
using platform::NrbfNull;
using platform::NrbfObject;
using platform::ReadNrbf;

std::optional<NrbfGraph> Read(const std::string& bytes, std::string* error = nullptr) {
    return ReadNrbf(nrbf_test::Schema(), bytes, error);
}

// The file of a garage with one car whose Trailer member holds the given bytes.
std::string WithTrailer(const std::function<void(Bytes&)>& trailer) {
    Bytes bytes;
    // The three values follow the member order of Garage: Title as string record 50, Level 3, and
    // Cars as a reference to the list, whose record comes next.
    bytes.Header().Library().GarageClass().String(50, "Home").Int(3).Ref(2);
    bytes.ListClass().Ref(3).Int(1).Int(1).CarArray(3, 1).Ref(10);
    // Writes Name and Speed but not Trailer, which is the next value the reader expects. The
    // callback must supply that one value; the name's id, 60, is there for it to refer to.
    bytes.CarClass(10).String(60, "Jeep").Int(10);
    trailer(bytes);
    return bytes.End().text;
}

TEST(NrbfReader, ReadsAFileLaidOutByHand) {
    // The Cyrillic name has four letters but eight bytes in UTF-8, and its length prefix counts
    // bytes. The empty name must come back as an empty string, not as a null.
    const std::string file = Bytes().Garage({"Jeep", "Буги", ""}).text;
    std::string error;
    const auto graph = Read(file, &error);
    ASSERT_TRUE(graph) << error;
    const NrbfObject& root = *graph->Find(1);
    EXPECT_EQ(root.members[0], platform::NrbfValue(std::string("Home")));
    EXPECT_EQ(root.members[1], platform::NrbfValue(3));
    // Two hops lead to the cars: the garage's third member refers to the list, and the list's
    // first member refers to the array.
    const NrbfObject* array = graph->Resolve(graph->Resolve(root.members[2])->members[0]);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->elements.size(), 3u);
    EXPECT_EQ(graph->Find(array->elements[1].object.id)->members[0], platform::NrbfValue(std::string("Буги")));
    EXPECT_EQ(graph->Find(array->elements[2].object.id)->members[0], platform::NrbfValue(std::string()));
}

TEST(NrbfReader, AcceptsWhatTheFormatAllowsBesideTheWritersChoices) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Byte 1 followed by ids 11 and 10 starts a new object 11 that borrows the class description
    // of car 10, so only its Name, Speed and Trailer values follow.
    const Case cases[] = {
        {"a nested record as a member value",
         WithTrailer([](Bytes& b) { b.Byte(1).Int(11).Int(10).String(61, "Cart").Int(1).Null(); })},
        {"a string shared by reference", WithTrailer([](Bytes& b) {
             // Id 60 is the string "Jeep" already stored for the outer car. Strings may be shared
             // in this way, whereas a second reference to an object is refused in the malformed
             // cases below.
             b.Byte(1).Int(11).Int(10).Ref(60).Int(1).Null();
         })},
        {"a null string", WithTrailer([](Bytes& b) { b.Byte(1).Int(11).Int(10).Null().Int(1).Null(); })},
        {"a library record before a value", WithTrailer([](Bytes& b) { b.Library(101).Null(); })},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(Read(c.bytes, &error)) << c.name << ": " << error;
    }
    // Picks rows by position, so reordering the table above would break the checks from here on.
    const auto shared = Read(cases[1].bytes);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Find(11)->members[0], platform::NrbfValue(std::string("Jeep")));
    const auto nullName = Read(cases[2].bytes);
    ASSERT_TRUE(nullName);
    // A null name stays distinct from an empty one.
    EXPECT_EQ(nullName->Find(11)->members[0], platform::NrbfValue(NrbfNull{}));
}

TEST(NrbfReader, EveryTruncationOfAValidFileIsRefused) {
    const std::string file = Bytes().Garage({"Jeep", "Rally"}).text;
    // Shows first that the whole file is readable, so that the failures below come from the cut.
    ASSERT_TRUE(Read(file));
    // Stops one short of the full size. The last cut removes just the closing byte, so a file with
    // all its data but no end record is refused too.
    for (std::size_t length = 0; length < file.size(); ++length) {
        std::string error;
        EXPECT_FALSE(Read(file.substr(0, length), &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(NrbfReader, MalformedFilesAreRefusedWithAReason) {
    // A garage whose array holds this many elements, given by these records.
    const auto withArray = [](std::int32_t length, const std::function<void(Bytes&)>& elements) {
        // The declared length and the records given are independent, which lets a case make them
        // disagree.
        Bytes bytes;
        bytes.Header().Library().GarageClass().String(50, "Home").Int(3).Ref(2);
        bytes.ListClass().Ref(3).Int(0).Int(0).CarArray(3, length);
        elements(bytes);
        return bytes.End().text;
    };
    const std::string valid = Bytes().Garage({"Jeep"}).text;
    std::string chain;  // 40 cars, each the trailer of the one before, by reference
    {
        Bytes bytes;
        bytes.Header().Library().GarageClass().String(5000, "Home").Int(3).Ref(2);
        bytes.ListClass().Ref(3).Int(1).Int(1).CarArray(3, 1).Ref(10);
        bytes.CarClass(10).String(5001, "car").Int(0).Ref(11);
        // Cars 11 to 48 each point to the next id and car 49 closes with a null, which makes 40
        // with car 10. The ids are unique and each reference has a target, so the case is about
        // depth alone.
        for (int i = 11; i < 49; ++i) bytes.Byte(1).Int(i).Int(10).Null().Int(0).Ref(i + 1);
        bytes.Byte(1).Int(49).Int(10).Null().Int(0).Null();
        chain = bytes.End().text;
    }
    std::string bomb;  // one long name shared by 2000 cars
    {
        Bytes bytes;
        // The 4000-byte name is stored once but stands for 2000 × 4000 = 8,000,000 bytes if each
        // car gets a copy, from a file of little more than 50,000 bytes. String id 5000 keeps
        // clear of the car ids, which run from 10 to 2009.
        bytes.Header().Library().GarageClass().String(5000, std::string(4000, 'n')).Int(3).Ref(2);
        bytes.ListClass().Ref(3).Int(2000).Int(0).CarArray(3, 2000);
        for (int i = 0; i < 2000; ++i) bytes.Ref(10 + i);
        bytes.CarClass(10).Ref(5000).Int(0).Null();
        for (int i = 1; i < 2000; ++i) bytes.Byte(1).Int(10 + i).Int(10).Ref(5000).Int(0).Null();
        bomb = bytes.End().text;
    }
    std::string nested;  // 39 trailers, each a record inside the one before
    {
        Bytes bytes;
        bytes.Header().Library().GarageClass().String(5000, "Home").Int(3).Ref(2);
        bytes.ListClass().Ref(3).Int(1).Int(1).CarArray(3, 1).Ref(10);
        bytes.CarClass(10).Null().Int(0);
        // Each record is written where the previous car's Trailer value is due, so the reader has
        // to descend one level per car before it can finish any of them.
        for (int i = 11; i < 50; ++i) bytes.Byte(1).Int(i).Int(10).Null().Int(0);
        // One null is enough: Trailer is the last member, so closing the innermost car closes the
        // outer ones as well.
        bytes.Null();
        nested = bytes.End().text;
    }

    struct Case {
        const char* name;
        std::string bytes;
    };
    // String lengths hold seven bits per byte, low bits first: four 0xff bytes give 28 one-bits,
    // so a final 0x07 makes 2^31 - 1 and a final 0x0f makes 2^32 - 1. Null runs are record 13 with
    // a one-byte count or 14 with a four-byte count: a run of 4 overshoots an array of 3, and so
    // does one null plus a run of 3. Objects may be referred to once only, and car 10 is already
    // held by the array.
    const Case cases[] = {
        {"empty", ""},
        {"no header", valid.substr(1)},
        {"another format version", Bytes().Byte(0).Int(1).Int(-1).Int(2).Int(0).End().text},
        {"bad record type at the top", Bytes().Header().Library().Byte(0x7f).text},
        {"members without types", Bytes().Header().Library().Byte(3).Int(1).Str("Garage").Int(0).Int(100).End().text},
        {"method call record", Bytes().Header().Byte(21).End().text},
        {"wrong class name", Bytes().Header().Library().GarageClass(1, "Garagf").text},
        {"class in the wrong library", [] {
             // Record type 4 has no library id, as in ListClass, but the schema places Garage in
             // the library.
             Bytes b;
             b.Header().Library().Byte(4).Int(1).Str("Garage");
             return b.text;
         }()},
        {"member missing", Bytes().Header().Library().Byte(5).Int(1).Str("Garage").Int(2).Str("Title").Str("Level").text},
        {"member renamed", Bytes().Header().Library().Byte(5).Int(1).Str("Garage").Int(3).Str("Title").Str("Rank").Str("Cars").text},
        {"member of another type", Bytes().Header().Library().Byte(5).Int(1).Str("Garage").Int(3).Str("Title").Str("Level").Str("Cars")
                                         .Byte(1).Byte(1).Byte(3).text},
        {"undeclared library", [] {
             // Declares library 7 only, while the class record names library 100.
             Bytes b;
             b.Header().Byte(12).Int(7).Str("Other").GarageClass();
             return b.text;
         }()},
        {"huge member count", Bytes().Header().Library().Byte(5).Int(1).Str("Garage").Int(0x7fffffff).text},
        {"string length past the end", Bytes().Header().Library().Byte(5).Int(1).Byte(0x40).Raw("Garage").text},
        {"string length beyond 2^31", Bytes().Header().Library().Byte(5).Int(1).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0xff)
                                            .Byte(0x0f).text},
        {"huge string length", Bytes().Header().Library().Byte(6).Int(1).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0x07).text},
        {"reference to nothing", WithTrailer([](Bytes& b) { b.Ref(99); })},
        {"string reference to nothing", WithTrailer([](Bytes& b) { b.Byte(1).Int(11).Int(10).Ref(98).Int(0).Null(); })},
        {"string where an object belongs", WithTrailer([](Bytes& b) { b.Ref(60); })},
        {"object where a string belongs", WithTrailer([](Bytes& b) { b.Byte(1).Int(11).Int(10).Ref(3).Int(0).Null(); })},
        {"class metadata of nothing", WithTrailer([](Bytes& b) { b.Byte(1).Int(11).Int(77).Null().Int(0).Null(); })},
        {"object id used twice", WithTrailer([](Bytes& b) { b.Byte(1).Int(10).Int(10).Null().Int(0).Null(); })},
        {"object referred to twice", WithTrailer([](Bytes& b) { b.Ref(10); })},
        {"root referred to", WithTrailer([](Bytes& b) { b.Ref(1); })},
        {"huge array count", withArray(0x7fffffff, [](Bytes& b) { b.Ref(10); })},
        {"null run past the array", withArray(3, [](Bytes& b) { b.Byte(13).Byte(4); })},
        {"long null run past the array", withArray(3, [](Bytes& b) { b.Null().Byte(14).Int(3); })},
        {"empty null run", withArray(1, [](Bytes& b) { b.Byte(13).Byte(0).Null(); })},
        {"negative array length", withArray(-1, [](Bytes&) {})},
        {"array of another class", [] {
             Bytes b;
             b.Header().Library().GarageClass().String(50, "Home").Int(3).Ref(2);
             // Spells out what CarArray writes, with another class name. The length is 0, so no
             // element can be the cause of the refusal.
             b.ListClass().Ref(3).Int(0).Int(0).Byte(7).Int(3).Byte(0).Int(1).Int(0).Byte(4).Str("Boat").Int(100);
             return b.End().text;
         }()},
        {"two-dimensional array", [] {
             Bytes b;
             b.Header().Library().GarageClass().String(50, "Home").Int(3).Ref(2);
             // Rank 2 brings two lengths, hence one Int(0) more than in a plain array.
             b.ListClass().Ref(3).Int(0).Int(0).Byte(7).Int(3).Byte(2).Int(2).Int(0).Int(0).Byte(4).Str("Car").Int(100);
             return b.End().text;
         }()},
        {"references too deep", chain},
        {"records nested too deep", nested},
        {"shared strings past the input's size", bomb},
        {"bytes after the end", valid + "x"},
        {"no message end", valid.substr(0, valid.size() - 1) + std::string(1, '\x0a')},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(NrbfReader, HugeNullRunsCostNothing) {
    // 2^31 - 1 elements, all null, in five bytes: stored as a length, not as elements.
    Bytes bytes;
    bytes.Header().Library().GarageClass().String(50, "Home").Int(3).Ref(2);
    bytes.ListClass().Ref(3).Int(0).Int(0).CarArray(3, 0x7fffffff).Byte(14).Int(0x7fffffff);
    std::string error;
    const auto graph = Read(bytes.End().text, &error);
    ASSERT_TRUE(graph) << error;
    // The length keeps the declared size, while elements lists just the entries that are not null.
    // Code that needs the array's size must use length.
    EXPECT_EQ(graph->Find(3)->length, 0x7fffffff);
    EXPECT_TRUE(graph->Find(3)->elements.empty());
}

}  // namespace
