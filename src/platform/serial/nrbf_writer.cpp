/*
 * Serialises a valid graph into a byte string. WriteNrbf checks the graph and then runs one
 * Writer, which emits the header, the library if needed, and each object taken from a queue that
 * starts with the root. Writing an instance or array appends the ids it refers to, so the queue
 * both orders the output and holds the work still to do. The Writer dereferences its lookups
 * unchecked and so depends on the validation done before it.
 */
#include "platform/serial/nrbf_writer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string_view>

#include "platform/serial/nrbf_format.h"

namespace platform {

namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

class Writer {
public:
    Writer(const NrbfSchema& schema, const NrbfGraph& graph) : _schema(schema), _graph(graph) {
        // Starts one past the largest object id, in 64 bits so that INT32_MAX + 1 does not
        // overflow. With objects 1, 2 and 7 and a library, the library gets 8 and the strings 9
        // onwards.
        _nextId = graph.objects.empty() ? 1 : static_cast<std::int64_t>(graph.objects.rbegin()->first) + 1;
    }

    std::string Write() {
        Record(RecordType::SerializedStreamHeader);
        Int32(_graph.rootId);
        Int32(nrbf::kHeaderId);
        Int32(nrbf::kMajorVersion);
        Int32(nrbf::kMinorVersion);
        // The library must be numbered and declared before the objects, since class records and
        // class-typed members cite its id.
        if (NeedsLibrary()) {
            _libraryId = FreeId();
            Record(RecordType::BinaryLibrary);
            Int32(_libraryId);
            String(_schema.libraryName);
        }
        // No set of visited objects is needed: in a valid graph each object other than the root is
        // referred to once, so each is queued once and the queue runs dry.
        std::deque<std::int32_t> queue{_graph.rootId};
        while (!queue.empty()) {
            const std::int32_t id = queue.front();
            queue.pop_front();
            const NrbfObject& object = *_graph.Find(id);
            if (object.isArray) {
                WriteArray(id, object, queue);
            } else {
                WriteInstance(id, object, queue);
            }
        }
        Record(RecordType::MessageEnd);
        return std::move(_out);
    }

private:
    // Looks at the schema, not at the objects present, so the library may be declared for a graph
    // that holds only system classes.
    bool NeedsLibrary() const {
        for (const NrbfClass& cls : _schema.classes) {
            if (!cls.system) return true;
        }
        return false;
    }

    // The next id that no object uses.
    std::int32_t FreeId() {
        for (;;) {
            // Past the top the search goes on from the most negative id, passing over 0 and the
            // ids that objects hold.
            if (_nextId > INT32_MAX) _nextId = INT32_MIN;
            const auto id = static_cast<std::int32_t>(_nextId++);
            if (id != 0 && _graph.Find(id) == nullptr) return id;
        }
    }

    void WriteInstance(std::int32_t id, const NrbfObject& object, std::deque<std::int32_t>& queue) {
        const NrbfClass& cls = *_schema.Find(object.className);
        // The member list is written once per class. Later instances cite the id of the first,
        // whose full record is already in the output by then.
        const auto first = _metadata.find(cls.name);
        if (first != _metadata.end()) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(first->second);
        } else {
            _metadata.emplace(cls.name, id);
            Record(cls.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(cls.name);
            Int32(static_cast<std::int32_t>(cls.members.size()));
            for (const NrbfMember& member : cls.members) String(member.name);
            for (const NrbfMember& member : cls.members) Byte(static_cast<std::uint8_t>(TypeOf(member.kind)));
            for (const NrbfMember& member : cls.members) AdditionalInfo(member);
            if (!cls.system) Int32(_libraryId);
        }
        for (std::size_t i = 0; i < cls.members.size(); ++i) Value(object.members[i], queue);
    }

    static BinaryType TypeOf(NrbfMemberKind kind) {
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

    void AdditionalInfo(const NrbfMember& member) {
        switch (member.kind) {
            case NrbfMemberKind::String:
                return;
            case NrbfMemberKind::Int32:
                Byte(nrbf::kPrimitiveInt32);
                return;
            case NrbfMemberKind::SystemClass:
                String(member.typeName);
                return;
            case NrbfMemberKind::Class:
                String(member.typeName);
                Int32(_libraryId);
                return;
        }
    }

    // The alternative held picks the form, and validation has matched it to the member's kind.
    // This matters for integers, which go out bare with no record byte to tell them apart. Each
    // string gets a fresh id, so equal texts are written in full each time.
    void Value(const NrbfValue& value, std::deque<std::int32_t>& queue) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            Int32(*number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            Record(RecordType::BinaryObjectString);
            Int32(FreeId());
            String(*text);
        } else if (const auto* ref = std::get_if<NrbfRef>(&value)) {
            Record(RecordType::MemberReference);
            Int32(ref->id);
            queue.push_back(ref->id);
        } else {
            Record(RecordType::ObjectNull);
        }
    }

    void WriteArray(std::int32_t id, const NrbfObject& array, std::deque<std::int32_t>& queue) {
        const NrbfClass& cls = *_schema.Find(array.className);
        Record(RecordType::BinaryArray);
        Int32(id);
        Byte(nrbf::kArraySingle);
        Int32(1);  // rank
        Int32(array.length);
        Byte(static_cast<std::uint8_t>(cls.system ? BinaryType::SystemClass : BinaryType::Class));
        String(cls.name);
        if (!cls.system) Int32(_libraryId);
        // The first index not yet written. The gap before an element is its index minus this,
        // which needs the elements in increasing order. Length 6 with elements at 1 and 4 gives
        // runs of 1, 2 and 1 nulls.
        std::int32_t next = 0;
        for (const NrbfElement& element : array.elements) {
            Nulls(element.index - next);
            Record(RecordType::MemberReference);
            Int32(element.object.id);
            queue.push_back(element.object.id);
            next = element.index + 1;
        }
        Nulls(array.length - next);
    }

    // A count of 0, as between neighbouring elements, writes nothing. The one-byte count reaches
    // 255, so 256 is the first to need the four-byte form.
    void Nulls(std::int32_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            Record(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(std::uint8_t value) { _out.push_back(static_cast<char>(value)); }
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
    }
    // LengthPrefixedString: the byte count in 7-bit groups, low group first, then the bytes.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            // The cast keeps the low eight bits: seven of length and the continuation bit. A
            // length of 300 gives AC, and then 300 >> 7 = 2 gives 02.
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        _out.append(text);
    }

    const NrbfSchema& _schema;
    const NrbfGraph& _graph;
    std::string _out;
    std::int64_t _nextId = 1;
    std::int32_t _libraryId = 0;
    std::map<std::string, std::int32_t, std::less<>> _metadata;  // class name -> id of its first instance
};

}  // namespace

std::optional<std::string> WriteNrbf(const NrbfSchema& schema, const NrbfGraph& graph, std::string* error) {
    if (!ValidateNrbfGraph(schema, graph, error)) return std::nullopt;
    // The length prefix is cut to 32 bits and the reader accepts at most 2^31 - 1, so longer
    // string values are refused before any output is built.
    for (const auto& [id, object] : graph.objects) {
        for (const NrbfValue& value : object.members) {
            const auto* text = std::get_if<std::string>(&value);
            if (text != nullptr && text->size() > static_cast<std::size_t>(INT32_MAX)) {
                if (error != nullptr) *error = "a string is too long for the record format";
                return std::nullopt;
            }
        }
    }
    return Writer(schema, graph).Write();
}

}  // namespace platform
