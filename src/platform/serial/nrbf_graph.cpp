/*
 * Checks that a graph of objects linked by ids is a single tree that fits a schema. Check tests
 * the root, then every object in the map against its class, and last walks the tree from the root.
 * The per-object pass also fills the reference counts, and the walk depends on them, so the order
 * of the two must stay. The first failure stops the check and supplies the message.
 */
#include "platform/serial/nrbf_graph.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include "platform/serial/nrbf_format.h"

namespace platform {

namespace {

// The false result lets a check be written as a condition followed by "|| Fail(...)"; error may be
// null.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

std::string Describe(std::int32_t id) { return "object " + std::to_string(id); }

// Marks a member type as an array: "Item[]" asks for an array object whose className is "Item".
constexpr std::string_view kArraySuffix = "[]";

// Counts references and checks that each points at an object of the expected shape.
class GraphChecker {
public:
    GraphChecker(const NrbfSchema& schema, const NrbfGraph& graph) : _schema(schema), _graph(graph) {}

    bool Check(std::string* error) {
        const NrbfObject* root = _graph.Find(_graph.rootId);
        if (root == nullptr) return Fail(error, "the root " + Describe(_graph.rootId) + " is missing");
        if (root->isArray || root->className != _schema.rootClass) {
            return Fail(error, "the root is not of class '" + _schema.rootClass + "'");
        }
        // This covers objects the root does not lead to as well; that they are unreachable is
        // found only in CheckTree.
        for (const auto& [id, object] : _graph.objects) {
            if (!(object.isArray ? CheckArray(id, object, error) : CheckInstance(id, object, error))) return false;
        }
        return CheckTree(error);
    }

private:
    bool CheckInstance(std::int32_t id, const NrbfObject& object, std::string* error) {
        const NrbfClass* cls = _schema.Find(object.className);
        if (cls == nullptr) return Fail(error, Describe(id) + " has unexpected class '" + nrbf::PrintableName(object.className) + "'");
        // The sizes must match before the loop below, which uses one index for both lists.
        if (object.members.size() != cls->members.size()) {
            return Fail(error, Describe(id) + " has " + std::to_string(object.members.size()) + " member values, its class " +
                                   std::to_string(cls->members.size()));
        }
        for (std::size_t i = 0; i < cls->members.size(); ++i) {
            if (!CheckValue(id, cls->members[i], object.members[i], error)) return false;
        }
        return true;
    }

    bool CheckValue(std::int32_t id, const NrbfMember& member, const NrbfValue& value, std::string* error) {
        const std::string where = Describe(id) + " member '" + member.name + "'";
        // Integers and strings are settled inside the switch; the two class kinds leave it for the
        // reference check below. Null is accepted for strings and classes but not for integers.
        switch (member.kind) {
            case NrbfMemberKind::Int32:
                return std::holds_alternative<std::int32_t>(value) || Fail(error, where + " is not an integer");
            case NrbfMemberKind::String:
                return std::holds_alternative<std::string>(value) || std::holds_alternative<NrbfNull>(value) ||
                       Fail(error, where + " is not a string");
            case NrbfMemberKind::Class:
            case NrbfMemberKind::SystemClass:
                break;
        }
        if (std::holds_alternative<NrbfNull>(value)) return true;
        const NrbfRef* ref = std::get_if<NrbfRef>(&value);
        if (ref == nullptr) return Fail(error, where + " is not a reference");
        std::string_view type = member.typeName;
        const bool wantArray = type.ends_with(kArraySuffix);
        // For "Item[]" this leaves "Item" with wantArray true. The view points into
        // member.typeName, so nothing is copied.
        if (wantArray) type.remove_suffix(kArraySuffix.size());
        return CheckTarget(where, *ref, type, wantArray, error);
    }

    bool CheckArray(std::int32_t id, const NrbfObject& array, std::string* error) {
        const NrbfClass* cls = _schema.Find(array.className);
        if (cls == nullptr) {
            return Fail(error, Describe(id) + " is an array of unexpected class '" + nrbf::PrintableName(array.className) + "'");
        }
        if (array.length < 0) return Fail(error, Describe(id) + " has a negative length");
        // Starting at -1 lets index 0 pass, and the strict increase rules out negative and
        // repeated indices. Gaps are allowed: with length 5, elements 1 and 3 pass, while 3 and 3
        // fail.
        std::int64_t previous = -1;
        for (const NrbfElement& element : array.elements) {
            if (element.index <= previous || element.index >= array.length) {
                return Fail(error, Describe(id) + " has an element out of order or past its length");
            }
            previous = element.index;
            const std::string where = Describe(id) + " element " + std::to_string(element.index);
            // The false means that an element must be a plain object, so arrays of arrays are
            // refused.
            if (!CheckTarget(where, element.object, array.className, false, error)) return false;
        }
        return true;
    }

    bool CheckTarget(const std::string& where, NrbfRef ref, std::string_view className, bool wantArray,
                     std::string* error) {
        const NrbfObject* target = _graph.Find(ref.id);
        if (target == nullptr) return Fail(error, where + " refers to " + Describe(ref.id) + ", which does not exist");
        // An array of "Item" and a single "Item" carry the same className, so the isArray flag has
        // to be compared too.
        if (target->isArray != wantArray || target->className != className) {
            return Fail(error, where + " refers to " + Describe(ref.id) + " of the wrong class");
        }
        // A new id starts at 0 and becomes 1 on its first reference; a second one makes it 2 and
        // fails. Sharing an object between two owners is therefore an error, even when the class
        // fits.
        if (++_referenceCount[ref.id] > 1) return Fail(error, Describe(ref.id) + " is referred to more than once");
        return true;
    }

    // Every object reached from the root, breadth first, within the depth limit.
    bool CheckTree(std::string* error) {
        // The walk keeps no set of visited objects. It depends on the root having no parent and on
        // CheckTarget having limited the others to one, so that no path from the root runs into a
        // cycle.
        if (_referenceCount.contains(_graph.rootId)) return Fail(error, "the root is referred to by another object");
        std::deque<std::pair<std::int32_t, int>> queue{{_graph.rootId, 0}};
        std::size_t reached = 0;
        while (!queue.empty()) {
            const auto [id, depth] = queue.front();
            queue.pop_front();
            ++reached;
            // The root has depth 0, and an object at exactly kMaxNrbfDepth still passes.
            if (depth > kMaxNrbfDepth) return Fail(error, "references nest deeper than " + std::to_string(kMaxNrbfDepth));
            const NrbfObject& object = *_graph.Find(id);
            for (const NrbfValue& value : object.members) {
                if (const NrbfRef* ref = std::get_if<NrbfRef>(&value)) queue.emplace_back(ref->id, depth + 1);
            }
            for (const NrbfElement& element : object.elements) queue.emplace_back(element.object.id, depth + 1);
        }
        // Finds detached parts, including cycles: if root 1 leads to 2 while 3 and 4 refer to each
        // other, 2 of 4 objects are reached.
        if (reached != _graph.objects.size()) return Fail(error, "some objects are not reached from the root");
        return true;
    }

    // Held by reference, so the schema and graph must outlive the checker.
    const NrbfSchema& _schema;
    const NrbfGraph& _graph;
    // References seen so far by target id; an id without an entry has had none.
    std::unordered_map<std::int32_t, int> _referenceCount;
};

}  // namespace

// Searches in list order, so the first of two classes with the same name wins. The pointer looks
// into classes and is null for an unknown name.
const NrbfClass* NrbfSchema::Find(std::string_view name) const {
    for (const NrbfClass& cls : classes) {
        if (cls.name == name) return &cls;
    }
    return nullptr;
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

// Null stands both for a value that is not a reference and for a reference to an id the graph
// lacks; callers cannot tell the two apart from the result.
const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
    const NrbfRef* ref = std::get_if<NrbfRef>(&value);
    return ref == nullptr ? nullptr : Find(ref->id);
}

bool ValidateNrbfGraph(const NrbfSchema& schema, const NrbfGraph& graph, std::string* error) {
    // A fresh checker for each call, so the reference counts start empty.
    return GraphChecker(schema, graph).Check(error);
}

}  // namespace platform
