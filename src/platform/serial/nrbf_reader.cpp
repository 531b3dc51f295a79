/*
 * Parses a byte string by recursive descent into an object graph, checking class records against
 * the schema as it goes. ReadNrbf runs one Reader, whose Read checks the header and then takes
 * records until MessageEnd; Object hands each instance or array to Instance or Array, which call
 * Object again for records nested in them. They share the read position, the growing graph and
 * tables of libraries, strings and class metadata by id. String references are set aside while
 * parsing and filled in at the end, since a target may come later in the input.
 */
#include "platform/serial/nrbf_reader.h"

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/serial/nrbf_format.h"

namespace platform {

namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// Thrown inside the reader only; ReadNrbf turns it into none.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

BinaryType TypeOf(NrbfMemberKind kind) {
    switch (kind) {
        case NrbfMemberKind::String:
            return BinaryType::String;
        case NrbfMemberKind::Int32:
            return BinaryType::Primitive;
        case NrbfMemberKind::Class:
            return BinaryType::Class;
        case NrbfMemberKind::SystemClass:
            return BinaryType::SystemClass;
    }
    return BinaryType::Primitive;
}

bool IsInstanceRecord(RecordType type) {
    return type == RecordType::ClassWithId || type == RecordType::SystemClassWithMembersAndTypes ||
           type == RecordType::ClassWithMembersAndTypes;
}

// Good for one Read: the position is not rewound and the graph is moved out. The schema and the
// bytes are borrowed, so both must outlive it.
class Reader {
public:
    Reader(const NrbfSchema& schema, std::string_view bytes) : _schema(schema), _bytes(bytes) {}

    NrbfGraph Read() {
        Header();
        for (;;) {
            const RecordType type = NextRecord();
            if (type == RecordType::MessageEnd) break;
            // A string at the top level only enters the string table; it reaches the graph if a
            // member refers to its id and is dropped otherwise.
            if (type == RecordType::BinaryObjectString) {
                const std::int32_t id = Int32();
                RegisterString(id, String());
            } else if (IsInstanceRecord(type) || type == RecordType::BinaryArray) {
                Object(type, 0);
            } else {
                Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
            }
        }
        if (Remaining() != 0) Fail("bytes after the end of the message");
        ResolveStrings();
        std::string error;
        // Parsing stores object references unchecked, so missing targets, shared objects and
        // cycles are caught only here, once the graph is complete.
        if (!ValidateNrbfGraph(_schema, _graph, &error)) throw ParseError(error);
        return std::move(_graph);
    }

private:
    struct PendingString {
        std::int32_t objectId;
        std::size_t member;
        std::int32_t stringId;
    };

    [[noreturn]] void Fail(const std::string& message) const {
        throw ParseError("offset " + std::to_string(_position) + ": " + message);
    }

    // Cannot wrap around, because each advance of the position follows a Need for the same number
    // of bytes.
    std::size_t Remaining() const { return _bytes.size() - _position; }

    void Need(std::size_t count) const {
        if (count > Remaining()) Fail("the data ends early");
    }

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(_bytes[_position++]);
    }

    // Little-endian: the bytes 2C 01 00 00 give 300. Asking for all four first reports a truncated
    // integer at its start rather than partway through.
    std::int32_t Int32() {
        Need(4);
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<std::uint32_t>(Byte()) << shift;
        return static_cast<std::int32_t>(bits);
    }

    // LengthPrefixedString: at most five 7-bit groups, low group first, for 0 to 2^31 - 1 bytes.
    std::string String() {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            const std::uint8_t byte = Byte();
            // The fifth group holds bits 28 to 30, so a value above 7 would pass 2^31 - 1. The
            // test also refuses a continuation bit here, which ends the loop and keeps the shift
            // at 28 or less. In a shorter case, AC 02 gives 0x2C + (2 << 7) = 300.
            if (group == 4 && byte > 0x07) Fail("string length out of range");
            length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * group);
            if ((byte & 0x80) == 0) break;
        }
        // Checked before the copy, so a huge claimed length costs no allocation.
        Need(length);
        std::string text(_bytes.substr(_position, length));
        _position += length;
        return text;
    }

    void Header() {
        if (static_cast<RecordType>(Byte()) != RecordType::SerializedStreamHeader) Fail("no stream header");
        _graph.rootId = Int32();
        Int32();  // header id: not used
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) Fail("unsupported format version");
    }

    // The next record's type, after any BinaryLibrary records, which are read on the way.
    RecordType NextRecord() {
        for (;;) {
            const auto type = static_cast<RecordType>(Byte());
            if (type != RecordType::BinaryLibrary) return type;
            const std::int32_t id = Int32();
            String();  // the library's name: classes are told apart by their own names
            if (!_libraries.insert(id).second) Fail("library " + std::to_string(id) + " declared twice");
        }
    }

    void RequireLibrary() {
        const std::int32_t id = Int32();
        if (!_libraries.contains(id)) Fail("library " + std::to_string(id) + " is not declared");
    }

    // Only checks the id; the caller stores the object or string under it. Objects and strings
    // share one set of ids, while library ids are tracked apart and may coincide with them.
    void RegisterId(std::int32_t id) {
        if (_graph.objects.contains(id) || _strings.contains(id)) Fail("object id " + std::to_string(id) + " used twice");
    }

    void RegisterString(std::int32_t id, std::string text) {
        RegisterId(id);
        _strings.emplace(id, std::move(text));
    }

    // A class instance or an array record; returns its id.
    std::int32_t Object(RecordType type, int depth) {
        // Top-level records have depth 0, so depth 32 is accepted and 33 refused. This bounds the
        // recursion on the call stack; chains made of references add no depth here.
        if (depth > kMaxNrbfDepth) Fail("records nest deeper than " + std::to_string(kMaxNrbfDepth));
        return type == RecordType::BinaryArray ? Array(depth) : Instance(type, depth);
    }

    std::int32_t Instance(RecordType type, int depth) {
        const std::int32_t id = Int32();
        const NrbfClass* cls = nullptr;
        if (type == RecordType::ClassWithId) {
            // The metadata id may name any earlier instance, even one that was itself a
            // ClassWithId, since each instance is entered in _classOf. Arrays are not, so their
            // ids fail here.
            const auto metadata = _classOf.find(Int32());
            if (metadata == _classOf.end()) Fail("class metadata of an unknown object");
            cls = metadata->second;
        } else {
            cls = &ClassHeader(type);
        }
        RegisterId(id);
        // Entered before the members are read, so that a record nested in this one can already
        // reuse its class.
        _classOf.emplace(id, cls);
        NrbfObject& object = _graph.objects[id];  // map nodes stay put while nested records are added
        object.className = cls->name;
        object.members.reserve(cls->members.size());
        for (const NrbfMember& member : cls->members) {
            // The size before the push is the slot this value will take, which is where a pending
            // string is later stored.
            object.members.push_back(MemberValue(id, object.members.size(), member, depth));
        }
        return id;
    }

    // ClassInfo and MemberTypeInfo (and LibraryId), which must describe a schema class exactly.
    const NrbfClass& ClassHeader(RecordType type) {
        const std::string name = String();
        const NrbfClass* cls = _schema.Find(name);
        if (cls == nullptr) Fail("unexpected class '" + nrbf::PrintableName(name) + "'");
        if (cls->system != (type == RecordType::SystemClassWithMembersAndTypes)) {
            Fail("class '" + cls->name + "' in the wrong library");
        }
        if (Int32() != static_cast<std::int32_t>(cls->members.size())) Fail("class '" + cls->name + "' has other members");
        // The record groups its fields: all names, then all type bytes, then the extra type data.
        // Hence the separate passes over the members; merging them would read the wrong bytes.
        for (const NrbfMember& member : cls->members) {
            if (String() != member.name) Fail("class '" + cls->name + "' has other members");
        }
        for (const NrbfMember& member : cls->members) {
            if (Byte() != static_cast<std::uint8_t>(TypeOf(member.kind))) {
                Fail("member '" + member.name + "' of class '" + cls->name + "' has another type");
            }
        }
        for (const NrbfMember& member : cls->members) AdditionalInfo(*cls, member);
        if (type == RecordType::ClassWithMembersAndTypes) RequireLibrary();
        return *cls;
    }

    // Must consume exactly the bytes each kind carries, or everything after would be read out of
    // step: none for a string, one for an integer, a name for a system class, a name and a library
    // id for a class.
    void AdditionalInfo(const NrbfClass& cls, const NrbfMember& member) {
        const std::string mismatch = "member '" + member.name + "' of class '" + cls.name + "' has another type";
        switch (member.kind) {
            case NrbfMemberKind::String:
                return;
            case NrbfMemberKind::Int32:
                if (Byte() != nrbf::kPrimitiveInt32) Fail(mismatch);
                return;
            case NrbfMemberKind::SystemClass:
                if (String() != member.typeName) Fail(mismatch);
                return;
            case NrbfMemberKind::Class:
                if (String() != member.typeName) Fail(mismatch);
                RequireLibrary();
                return;
        }
    }

    NrbfValue MemberValue(std::int32_t objectId, std::size_t index, const NrbfMember& member, int depth) {
        // An integer has no record byte in front, so it must be taken before NextRecord would read
        // its first byte as a type.
        if (member.kind == NrbfMemberKind::Int32) return Int32();
        const RecordType type = NextRecord();
        if (type == RecordType::ObjectNull) return NrbfNull{};
        if (type == RecordType::MemberReference) {
            const std::int32_t target = Int32();
            if (member.kind != NrbfMemberKind::String) return NrbfRef{target};
            _pendingStrings.push_back({objectId, index, target});
            return NrbfNull{};  // filled in once every string is known
        }
        if (member.kind == NrbfMemberKind::String) {
            if (type != RecordType::BinaryObjectString) Fail("member '" + member.name + "' is not a string");
            const std::int32_t id = Int32();
            std::string text = String();
            RegisterString(id, text);
            return text;
        }
        if (!IsInstanceRecord(type) && type != RecordType::BinaryArray) {
            Fail("member '" + member.name + "' is not an object");
        }
        return NrbfRef{Object(type, depth + 1)};
    }

    std::int32_t Array(int depth) {
        const std::int32_t id = Int32();
        if (Byte() != nrbf::kArraySingle) Fail("only single-dimension arrays are supported");
        if (Int32() != 1) Fail("only single-dimension arrays are supported");
        const std::int32_t length = Int32();
        if (length < 0) Fail("negative array length");
        const auto elementType = static_cast<BinaryType>(Byte());
        if (elementType != BinaryType::Class && elementType != BinaryType::SystemClass) Fail("unexpected array element type");
        const std::string name = String();
        const NrbfClass* cls = _schema.Find(name);
        if (cls == nullptr) Fail("array of unexpected class '" + nrbf::PrintableName(name) + "'");
        if (cls->system != (elementType == BinaryType::SystemClass)) Fail("class '" + cls->name + "' in the wrong library");
        if (elementType == BinaryType::Class) RequireLibrary();
        RegisterId(id);
        NrbfObject& array = _graph.objects[id];
        array.className = cls->name;
        array.isArray = true;
        // The length is only the input's claim, so nothing is reserved for it: a null run of five
        // bytes may cover millions of elements.
        array.length = length;
        std::int32_t index = 0;
        while (index < length) {
            const RecordType type = NextRecord();
            const std::int32_t left = length - index;
            if (type == RecordType::ObjectNull) {
                ++index;
            } else if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
                const std::int32_t count = type == RecordType::ObjectNullMultiple256 ? Byte() : Int32();
                // Comparing with what is left before adding keeps index within length and free of
                // overflow. With length 5 and index 1, a run of 4 ends the array and a run of 5
                // fails; a run of 0 is refused too.
                if (count < 1 || count > left) Fail("null run past the end of the array");
                index += count;
            } else if (type == RecordType::MemberReference) {
                array.elements.push_back({index++, NrbfRef{Int32()}});
            } else if (IsInstanceRecord(type) || type == RecordType::BinaryArray) {
                const std::int32_t element = Object(type, depth + 1);
                array.elements.push_back({index++, NrbfRef{element}});
            } else {
                Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " in an array");
            }
        }
        return id;
    }

    void ResolveStrings() {
        // A long string can be referred to many times at five bytes each, so the copies are
        // counted. For 1000 bytes of input the budget is 2000: a 600-byte string can be copied
        // three times (1800), and a fourth reference (2400) fails.
        const std::size_t budget = 2 * _bytes.size();
        std::size_t copied = 0;
        for (const PendingString& pending : _pendingStrings) {
            const auto text = _strings.find(pending.stringId);
            if (text == _strings.end()) {
                throw ParseError("a string reference names object " + std::to_string(pending.stringId) +
                                 ", which is not a string of the file");
            }
            copied += text->second.size();
            if (copied > budget) throw ParseError("string references expand past the input's size");
            // Object and slot both exist, since the reference was noted while that object's
            // members were being read and parsing has finished.
            _graph.objects[pending.objectId].members[pending.member] = text->second;
        }
    }

    const NrbfSchema& _schema;
    std::string_view _bytes;
    std::size_t _position = 0;
    NrbfGraph _graph;
    std::set<std::int32_t> _libraries;
    std::map<std::int32_t, std::string> _strings;
    std::map<std::int32_t, const NrbfClass*> _classOf;
    std::vector<PendingString> _pendingStrings;
};

}  // namespace

// The error pointer may be null, and its text is left as it was on success. A failed allocation is
// reported the same way as bad input.
std::optional<NrbfGraph> ReadNrbf(const NrbfSchema& schema, std::string_view bytes, std::string* error) {
    try {
        return Reader(schema, bytes).Read();
    } catch (const ParseError& failure) {
        if (error != nullptr) *error = failure.what();
    } catch (const std::bad_alloc&) {
        if (error != nullptr) *error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace platform
