#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/serial/json.h"

namespace platform {

// Assets loaded by resource path, cached, and released when nobody uses them.
//
// A resource path names a file under the assets root without its extension, with '/' between
// folders: "Settings/Cars/CarsSettings" is <root>/Settings/Cars/CarsSettings.json for JSON data.
// A path that is empty, absolute, or holds a backslash, a NUL, or an empty, "." or ".." component is
// refused, so a resource path can never leave the assets root.
//
// Each kind of asset (JSON data, sprites, sounds, templates) has a loader registered by C++ type
// with the extensions it accepts. Loaded assets are cached per type and resource path; a failed
// load is not cached, so asking again retries. Not thread-safe: the main thread owns it.
// Not copyable: it owns the cache.
class Resources {
public:
    // Loads one asset of type T from a resolved file; returns nullptr on failure (after logging
    // the details) or may throw, which Load catches and logs.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path&)>;

    // Uses this folder as the assets root; LoadJson works at once, other kinds after RegisterLoader.
    explicit Resources(std::filesystem::path assetsRoot = DefaultAssetsRoot());

    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The assets root: the first existing folder of AssetsLocation::Candidates() (RIDGERUNNER_DATA,
    // ../share/ridgerunner beside the executable, the source tree); the first candidate when none
    // exists, so loads fail with the path named.
    static std::filesystem::path DefaultAssetsRoot();

    // The assets root this object loads from.
    const std::filesystem::path& Root() const { return _root; }

    // True when resourcePath is well formed (see the class comment); says nothing of existence.
    static bool IsValidResourcePath(std::string_view resourcePath);

    // The first existing regular file <root>/<resourcePath><extension>, trying the extensions in
    // order (an empty extension tries the path as given); none when the path is refused or no file
    // exists.
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                 std::initializer_list<std::string_view> extensions) const;

    // The parsed JSON of <resourcePath>.json, shared and cached; nullptr, with a logged error naming
    // the file and the parse error, when the path is refused or the file is missing or malformed.
    // (Load<Json> reaches the same cache entries; use LoadJson, whose result cannot be changed.)
    std::shared_ptr<const Json> LoadJson(std::string_view resourcePath);

    // Registers (or replaces) the loader of assets of type T, which resolves resource paths with
    // these extensions, tried in order (such as {".svg", ".png"}). Cached assets stay cached.
    template <class T>
    void RegisterLoader(Loader<T> loader, std::vector<std::string> extensions);

    // The asset of type T at resourcePath, shared and cached per type and path; nullptr, with a
    // logged error, when T has no loader, the path is refused, no file exists or the loader fails.
    template <class T>
    std::shared_ptr<T> Load(std::string_view resourcePath);

    // Number of cached assets of every type.
    std::size_t CachedCount() const { return _cache.size(); }

    // Drops every cached asset that nobody outside the cache holds; assets in use stay cached.
    void UnloadUnusedAssets();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;

    struct LoaderEntry {
        ErasedLoader Load;                    // the type's loader, returning its asset as void
        std::vector<std::string> Extensions;  // tried in order when resolving
    };

    void RegisterErased(std::type_index type, ErasedLoader loader, std::vector<std::string> extensions);
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view typeName,
                                     std::string_view resourcePath);

    std::filesystem::path _root;
    std::map<std::type_index, LoaderEntry> _loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _cache;
};

template <class T>
void Resources::RegisterLoader(Loader<T> loader, std::vector<std::string> extensions) {
    RegisterErased(
        std::type_index(typeid(T)),
        [loader = std::move(loader)](const std::filesystem::path& file) -> std::shared_ptr<void> {
            return std::const_pointer_cast<std::remove_const_t<T>>(loader(file));
        },
        std::move(extensions));
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view resourcePath) {
    return std::static_pointer_cast<T>(
        LoadErased(std::type_index(typeid(T)), typeid(T).name(), resourcePath));
}

}  // namespace platform
