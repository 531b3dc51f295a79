// The bytes of the mediation settings' cache file: the settings as an MS-NRBF object graph and back.
// Depends on the record format alone, so the reader's fuzz target builds it without the engine.

#include "ads/ads_manager_settings.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"

namespace rr {

namespace {

using platform::NrbfGraph;
using platform::NrbfMemberKind;
using platform::NrbfNull;
using platform::NrbfObject;
using platform::NrbfRef;
using platform::NrbfValue;

constexpr const char* kLibrary = "Ridgerunner, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kSettingsClass = "AdsManagerSettings";
constexpr const char* kItemClass = "AdsManagerSettingsItem";
constexpr const char* kItemArray = "AdsManagerSettingsItem[]";
const std::string kListClass = std::string("System.Collections.Generic.List`1[[") + kItemClass + ", " + kLibrary + "]]";

// Member positions, as the schema declares them.
enum SettingsMember { kVersion, kMode, kTimer, kNetworks };
enum ListMember { kItems, kSize, kListVersion };
enum ItemMember { kName, kOrder, kRatio };

const platform::NrbfSchema& Schema() {
    static const platform::NrbfSchema schema{
        kLibrary,
        {
            {kSettingsClass,
             false,
             {{"Version", NrbfMemberKind::String, {}},
              {"Mode", NrbfMemberKind::Int32, {}},
              {"Timer", NrbfMemberKind::Int32, {}},
              {"Networks", NrbfMemberKind::SystemClass, kListClass}}},
            {kListClass,
             true,
             {{"_items", NrbfMemberKind::Class, kItemArray},
              {"_size", NrbfMemberKind::Int32, {}},
              {"_version", NrbfMemberKind::Int32, {}}}},
            {kItemClass,
             false,
             {{"Name", NrbfMemberKind::String, {}},
              {"Order", NrbfMemberKind::Int32, {}},
              {"Ratio", NrbfMemberKind::Int32, {}}}},
        },
        kSettingsClass,
    };
    return schema;
}

// Object ids: the root, its list, the list's array, then the items in order.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kListId = 2;
constexpr std::int32_t kArrayId = 3;
constexpr std::int32_t kFirstItemId = 4;

NrbfGraph ToGraph(const AdsManagerSettings& settings) {
    const auto count = static_cast<std::int32_t>(settings.Networks.size());
    NrbfGraph graph;
    graph.rootId = kRootId;
    graph.objects[kRootId] = NrbfObject{kSettingsClass, false,
                                        {settings.Version, static_cast<std::int32_t>(settings.Mode), settings.Timer, NrbfRef{kListId}},
                                        0, {}};
    graph.objects[kListId] = NrbfObject{kListClass, false, {NrbfRef{kArrayId}, count, count}, 0, {}};
    NrbfObject& array = graph.objects[kArrayId];
    array.className = kItemClass;
    array.isArray = true;
    array.length = count;
    for (std::int32_t i = 0; i < count; ++i) {
        const AdsManagerSettingsItem& item = settings.Networks[static_cast<std::size_t>(i)];
        graph.objects[kFirstItemId + i] = NrbfObject{kItemClass, false, {item.Name, item.Order, item.Ratio}, 0, {}};
        array.elements.push_back({i, NrbfRef{kFirstItemId + i}});
    }
    return graph;
}

// A valid graph has the schema's shape, so only the values' meaning is left to check.
std::string Text(const NrbfValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text == nullptr ? std::string() : *text;  // a null string reads as empty
}

std::int32_t Int(const NrbfValue& value) { return std::get<std::int32_t>(value); }

std::optional<AdsManagerSettings> FromGraph(const NrbfGraph& graph, std::string& error) {
    const NrbfObject& root = *graph.Find(graph.rootId);
    AdsManagerSettings settings;
    settings.Version = Text(root.members[kVersion]);
    settings.Mode = static_cast<AdsManagerMode>(Int(root.members[kMode]));
    settings.Timer = Int(root.members[kTimer]);
    const NrbfObject* list = graph.Resolve(root.members[kNetworks]);
    const NrbfObject* array = list == nullptr ? nullptr : graph.Resolve(list->members[kItems]);
    if (array == nullptr) {
        error = "the list of networks is missing";
        return std::nullopt;
    }
    const std::int32_t size = Int(list->members[kSize]);
    if (size < 0 || size > array->length) {
        error = "the list of networks has a size past its items";
        return std::nullopt;
    }
    // Elements are stored by increasing index, so the first `size` elements must be 0 to size - 1.
    const auto count = static_cast<std::size_t>(size);
    if (array->elements.size() < count || (count > 0 && array->elements[count - 1].index != size - 1)) {
        error = "the list of networks has a missing item";
        return std::nullopt;
    }
    settings.Networks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const NrbfObject& item = *graph.Find(array->elements[i].object.id);
        settings.Networks.push_back({Text(item.members[kName]), Int(item.members[kOrder]), Int(item.members[kRatio])});
    }
    return settings;
}

}  // namespace

std::string AdsManagerSettings::ToBytes(const AdsManagerSettings& adsSettings) {
    // The graph is built to the schema, so writing cannot fail.
    return platform::WriteNrbf(Schema(), ToGraph(adsSettings)).value_or(std::string());
}

std::optional<AdsManagerSettings> AdsManagerSettings::FromBytes(std::string_view bytes, std::string* error) {
    std::string reason;
    std::optional<AdsManagerSettings> settings;
    if (const std::optional<NrbfGraph> graph = platform::ReadNrbf(Schema(), bytes, &reason)) {
        settings = FromGraph(*graph, reason);
    }
    if (!settings && error != nullptr) *error = reason;
    return settings;
}

}  // namespace rr
