#pragma once

#include <optional>
#include <string>

#include "platform/serial/nrbf_graph.h"

namespace platform {

// Writes an object graph as bytes in the published MS-NRBF record format, the way the common
// binary object serialiser lays it out:
//   SerializationHeaderRecord (root id, header id -1, version 1.0)
//   BinaryLibrary (the schema's library name), when any class lives in it
//   the objects, root first, then breadth first in reference order:
//     the first instance of a class: ClassWithMembersAndTypes (SystemClassWithMembersAndTypes for a
//     system class) with the member names and types, later ones ClassWithId; then the member values:
//     Int32 as four bytes, strings as BinaryObjectString, references as MemberReference, nulls as
//     ObjectNull;
//     arrays: BinaryArray (single dimension) of MemberReference elements, runs of nulls as
//     ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple;
//   MessageEnd.
// Integers are little-endian; strings are UTF-8 bytes after their length in the 7-bit encoding.
// String objects get ids above every object and library id.
//
// Returns none, with the reason in error, when the graph is not valid against the schema
// (ValidateNrbfGraph).
std::optional<std::string> WriteNrbf(const NrbfSchema& schema, const NrbfGraph& graph, std::string* error = nullptr);

}  // namespace platform
