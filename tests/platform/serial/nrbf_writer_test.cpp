/*
 * Compares the writer's output with hand-spelled bytes for tiny schemas, and sends a larger graph
 * through writer and reader to see it come back unchanged. A graph maps ids to objects, whose
 * members and elements link to each other by id. SparseGarage supplies a valid graph: the round
 * trip uses it as it is, and the refusal test breaks it in one place per case. The writer returns
 * an optional that is empty on refusal, with the reason in the error string.
 */
#include <gtest/gtest.h>

#include <string>

#include "nrbf_test_schema.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"

namespace {

using nrbf_test::Bytes;
using platform::NrbfClass;
using platform::NrbfElement;
using platform::NrbfGraph;
using platform::NrbfMemberKind;
using platform::NrbfNull;
using platform::NrbfObject;
using platform::NrbfRef;
using platform::NrbfSchema;

// Members are matched by position, so they must be given in the order in which the schema declares
// them.
NrbfObject Instance(std::string className, std::vector<platform::NrbfValue> members) {
    NrbfObject object;
    object.className = std::move(className);
    object.members = std::move(members);
    return object;
}

// Lists only the filled slots, each with its index. The length covers the empty ones too, so it
// cannot be derived from elements.
NrbfObject CarArray(std::int32_t length, std::vector<NrbfElement> elements) {
    NrbfObject array;
    array.className = "Car";
    array.isArray = true;
    array.length = length;
    array.elements = std::move(elements);
    return array;
}

// A garage whose car array has gaps, so every kind of null run is written.
NrbfGraph SparseGarage() {
    NrbfGraph graph;
    graph.rootId = 1;
    graph.objects[1] = Instance("Garage", {std::string("Здравствуй, garage"), -7, NrbfRef{2}});
    graph.objects[2] = Instance(nrbf_test::kCarList, {NrbfRef{3}, 3, 9});
    // Slots 0, 2 and 300 are filled; 1, 3 to 299 and 301 to 599 are null simply by not being
    // listed.
    graph.objects[3] = CarArray(600, {{0, NrbfRef{4}}, {2, NrbfRef{5}}, {300, NrbfRef{6}}});
    graph.objects[4] = Instance("Car", {std::string(), 2147483647, NrbfRef{7}});
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int, and negating it would give a value of a wider type. The null name here differs from car
    // 4's empty one.
    graph.objects[5] = Instance("Car", {NrbfNull{}, -2147483647 - 1, NrbfNull{}});
    graph.objects[6] = Instance("Car", {std::string(300, 'x'), 0, NrbfNull{}});
    graph.objects[7] = Instance("Car", {std::string("trailer"), 1, NrbfNull{}});
    return graph;
}

TEST(NrbfWriter, WritesTheRecordLayoutByteForByte) {
    // One integer and one string are enough to show a value stored in place beside a value with a
    // record and id of its own.
    const NrbfSchema schema{"L", {NrbfClass{"A", false, {{"x", NrbfMemberKind::Int32, {}}, {"s", NrbfMemberKind::String, {}}}}}, "A"};
    NrbfGraph graph;
    graph.rootId = 1;
    graph.objects[1] = Instance("A", {5, std::string("hi")});

    // Object ids come from the graph; the writer chooses the others. With 1 taken by the object,
    // the library gets 2 and the string 3.
    const Bytes expected = Bytes()
                               .Byte(0).Int(1).Int(-1).Int(1).Int(0)          // SerializationHeaderRecord
                               .Byte(12).Int(2).Str("L")                       // BinaryLibrary
                               .Byte(5).Int(1).Str("A").Int(2).Str("x").Str("s")  // ClassWithMembersAndTypes
                               .Byte(0).Byte(1)                                // Primitive, String
                               .Byte(8)                                        // Int32
                               .Int(2)                                         // library id
                               .Int(5)                                         // x
                               .Byte(6).Int(3).Str("hi")                       // BinaryObjectString
                               .Byte(11);                                      // MessageEnd
    // An empty optional never equals a string, so a refusal fails this check as well.
    EXPECT_EQ(platform::WriteNrbf(schema, graph), expected.text);
}

TEST(NrbfWriter, LongStringsCarrySevenBitLengths) {
    const NrbfSchema schema{"L", {NrbfClass{"A", false, {{"s", NrbfMemberKind::String, {}}}}}, "A"};
    NrbfGraph graph;
    graph.rootId = 1;
    graph.objects[1] = Instance("A", {std::string(200, 'y')});
    const std::string bytes = *platform::WriteNrbf(schema, graph);
    // 200 = 0b1'1001000: low seven bits with the continuation bit, then 1.
    const std::string prefix = std::string("\x06\x03\x00\x00\x00\xc8\x01", 7);
    // The prefix is record type 6, id 3 in four bytes, and the two length bytes. Its size is given
    // as 7 because construction from a plain pointer would stop at the first zero byte.
    EXPECT_NE(bytes.find(prefix + std::string(200, 'y')), std::string::npos);
}

TEST(NrbfWriter, SparseArraysNullsAndExtremesReadBackTheSame) {
    const NrbfGraph graph = SparseGarage();
    const auto bytes = platform::WriteNrbf(nrbf_test::Schema(), graph);
    // Must stop the test on failure, since the result is dereferenced from here on. The nine bytes
    // sought next are record type 1, object id 5 and id 4, the car whose class description is
    // reused.
    ASSERT_TRUE(bytes);
    // Later cars reuse the first car's class record.
    EXPECT_NE(bytes->find(std::string("\x01\x05\x00\x00\x00\x04\x00\x00\x00", 9)), std::string::npos);

    std::string error;
    const auto read = platform::ReadNrbf(nrbf_test::Schema(), *bytes, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->rootId, graph.rootId);
    // Equal counts, together with finding each original id below, rule out extra objects in the
    // copy. Ids must therefore survive the trip, not just the shape of the graph.
    ASSERT_EQ(read->objects.size(), graph.objects.size());
    for (const auto& [id, object] : graph.objects) {
        const NrbfObject* copy = read->Find(id);
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_EQ(copy->className, object.className) << id;
        EXPECT_EQ(copy->isArray, object.isArray) << id;
        EXPECT_EQ(copy->members, object.members) << id;
        EXPECT_EQ(copy->length, object.length) << id;
        EXPECT_EQ(copy->elements, object.elements) << id;
    }
}

TEST(NrbfWriter, RefusesAGraphTheSchemaDoesNotAllow) {
    struct Case {
        const char* name;
        void (*spoil)(NrbfGraph&);
    };
    // The graph must be a tree that reaches each object once from the root. Object 7 is already
    // the trailer of 4, so a link from 5 shares it and a link from 7 back to 4 closes a loop.
    // Object 8 is added with nothing pointing to it. Index 600 is one past the last slot, 599, and
    // ids 42 and 99 do not exist.
    const Case cases[] = {
        {"missing root", [](NrbfGraph& g) { g.rootId = 99; }},
        {"unknown class", [](NrbfGraph& g) { g.objects[7].className = "Boat"; }},
        {"wrong member kind", [](NrbfGraph& g) { g.objects[4].members[1] = std::string("fast"); }},
        {"dangling reference", [](NrbfGraph& g) { g.objects[4].members[2] = NrbfRef{42}; }},
        {"shared object", [](NrbfGraph& g) { g.objects[5].members[2] = NrbfRef{7}; }},
        {"cycle", [](NrbfGraph& g) { g.objects[7].members[2] = NrbfRef{4}; }},
        {"element past the length", [](NrbfGraph& g) { g.objects[3].elements.back().index = 600; }},
        {"unreached object", [](NrbfGraph& g) { g.objects[8] = Instance("Car", {std::string("lost"), 0, NrbfNull{}}); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one change cannot hide behind an earlier one.
        NrbfGraph graph = SparseGarage();
        c.spoil(graph);
        std::string error;
        EXPECT_FALSE(platform::WriteNrbf(nrbf_test::Schema(), graph, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
