#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/serial/nrbf_graph.h"

namespace platform {

// Reads bytes in the published MS-NRBF record format (as WriteNrbf lays them out, or as the common
// binary object serialiser does for the same classes) into an object graph, accepting only what the
// schema allows. The bytes may come from anywhere (a damaged or hostile file): the reader accepts
// - a SerializationHeaderRecord of version 1.0 first and MessageEnd last, with nothing after it;
// - BinaryLibrary records anywhere a record may start;
// - ClassWithMembersAndTypes / SystemClassWithMembersAndTypes records only for the schema's classes,
//   naming exactly their members with exactly their types, and ClassWithId records reusing them;
// - member values of those types only: Int32 inline; BinaryObjectString, MemberReference or ObjectNull
//   for strings; MemberReference, ObjectNull or a nested object record for references;
// - BinaryArray records of a single dimension whose elements are of a schema class: MemberReference,
//   ObjectNull, ObjectNullMultiple256, ObjectNullMultiple or a nested object record each;
// and then requires the graph to be valid (ValidateNrbfGraph): a tree of the schema's types whose
// references all name objects of the file.
//
// Every length, count and reference is checked against the bytes that remain; records nest at most
// kMaxNrbfDepth deep; memory stays proportional to the input (array nulls are not stored, and the
// copies made for strings referred to more than once are limited to twice the input's size).
// Anything else gives none and the reason, with the byte offset where it was found, in error. Never
// throws for bad input.
std::optional<NrbfGraph> ReadNrbf(const NrbfSchema& schema, std::string_view bytes, std::string* error = nullptr);

}  // namespace platform
