#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The object graphs the binary object files hold, in the published MS-NRBF record format, and the
// schema that says which classes a file may contain. The writer (nrbf_writer.h) and the reader
// (nrbf_reader.h) share these types; game code maps its records to and from a graph.
//
// Only what settings records need is supported: classes whose members are strings, 32-bit integers
// and references to other objects, and single-dimension arrays of references to objects of one class
// (the `_items` array of a generic list).

// How a class member is declared (its BinaryTypeEnumeration and additional type information).
enum class NrbfMemberKind {
    String,       ///< BinaryType String: a string, or null
    Int32,        ///< BinaryType Primitive, PrimitiveType Int32: four bytes inline
    Class,        ///< BinaryType Class: a reference to an object of a class of the game's library, or null
    SystemClass,  ///< BinaryType SystemClass: a reference to an object of a system class, or null
};

// One member of a class, in declared order.
struct NrbfMember {
    std::string name;                              ///< the field name as written, e.g. "_items"
    NrbfMemberKind kind = NrbfMemberKind::Int32;   ///< how it is declared
    std::string typeName;                          ///< Class, SystemClass: the class referred to; "X[]" for an array of X
};

// One class a file may hold.
struct NrbfClass {
    std::string name;                 ///< the full class name as written
    bool system = false;              ///< a system class: written without a library (SystemClassWithMembersAndTypes)
    std::vector<NrbfMember> members;  ///< in declared order; a record must list exactly these
};

// The classes a file may hold. Everything else is refused.
struct NrbfSchema {
    std::string libraryName;          ///< the game's library (BinaryLibrary) named by the writer
    std::vector<NrbfClass> classes;   ///< classes by name; names are unique
    std::string rootClass;            ///< the class of the root object

    /// The class with this name, or nullptr.
    const NrbfClass* Find(std::string_view name) const;
};

// A member value or array element that holds nothing.
struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};

// A reference to another object of the graph by its object id.
struct NrbfRef {
    std::int32_t id = 0;
    bool operator==(const NrbfRef&) const = default;
};

// A member value: Int32 members hold an int; String members a string or null; Class and SystemClass
// members a reference or null.
using NrbfValue = std::variant<NrbfNull, std::int32_t, std::string, NrbfRef>;

// An array element that is not null.
struct NrbfElement {
    std::int32_t index = 0;  ///< 0 to the array's length - 1
    NrbfRef object;          ///< the element
    bool operator==(const NrbfElement&) const = default;
};

// A class instance or an array.
struct NrbfObject {
    std::string className;             ///< an instance's class, or an array's element class
    bool isArray = false;
    std::vector<NrbfValue> members;    ///< an instance's member values, in the class's member order
    std::int32_t length = 0;           ///< an array's number of elements
    std::vector<NrbfElement> elements; ///< an array's elements that are not null, by increasing index
};

// A whole file's content: objects by id and the root's id.
//
// A valid graph (ValidateNrbfGraph) is a tree: every object other than the root is referred to exactly
// once, the root never, every object is reached from the root within kMaxNrbfDepth references, and
// every value has its member's kind and refers to an object of its member's class.
struct NrbfGraph {
    std::int32_t rootId = 0;
    std::map<std::int32_t, NrbfObject> objects;

    /// The object with this id, or nullptr.
    const NrbfObject* Find(std::int32_t id) const;
    /// The object a reference names, or nullptr for a null value and a value of another kind.
    const NrbfObject* Resolve(const NrbfValue& value) const;
};

/// The deepest chain of references from the root, and of records nested in a record, that is accepted.
inline constexpr int kMaxNrbfDepth = 32;

/// True when the graph is valid against the schema (see NrbfGraph); else false with the reason in error.
bool ValidateNrbfGraph(const NrbfSchema& schema, const NrbfGraph& graph, std::string* error = nullptr);

}  // namespace platform
