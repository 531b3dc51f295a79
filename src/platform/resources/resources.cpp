/*
 * Turns resource paths into shared, cached assets through loaders registered per C++ type. A load
 * checks the path, looks in the cache, finds the type's loader, tries its extensions on disk, runs
 * the loader and stores the result; a failure on the way is logged and leaves the cache as it was.
 * The loader table and the cache share the type as key, which is what lets the typed templates
 * cast the untyped pointers back.
 */
#include "platform/resources/resources.h"

#include <cstdlib>
#include <exception>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"

#ifndef RR_ASSETS_DIR
#define RR_ASSETS_DIR "assets"
#endif

namespace platform {

Resources::Resources(std::filesystem::path assetsRoot) : _root(std::move(assetsRoot)) {
    // typeid ignores a top-level const, so this entry also serves Load<Json>.
    RegisterLoader<const Json>(
        [](const std::filesystem::path& file) -> std::shared_ptr<const Json> {
            const std::optional<std::string> text = ReadFileText(file, kContentFileMaxBytes);
            if (!text) {
                Log::Error("Could not read JSON resource '" + file.string() + "'");
                // LoadErased sees the nullptr and logs a second line that names the resource path,
                // which this loader does not know.
                return nullptr;
            }
            std::string error;
            std::optional<Json> json = ParseJson(*text, &error);
            if (!json) {
                Log::Error("Could not parse JSON resource '" + file.string() + "': " + error);
                return nullptr;
            }
            return std::make_shared<const Json>(std::move(*json));
        },
        {".json"});
}

std::filesystem::path Resources::DefaultAssetsRoot() {
    const char* fromEnvironment = std::getenv("RR_ASSETS_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return RR_ASSETS_DIR;
}

bool Resources::IsValidResourcePath(std::string_view resourcePath) {
    // A leading '/' must be refused because joining an absolute path onto the root would replace
    // the root altogether.
    if (resourcePath.empty() || resourcePath.front() == '/') return false;
    if (resourcePath.find('\\') != std::string_view::npos) return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = resourcePath.find('/', start);
        // For "Settings/Cars" the parts are [0,8) and then everything from 9. For "a/" the second
        // start equals the length, which substr allows; it yields an empty part, so the path is
        // refused.
        const std::string_view part =
            resourcePath.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    if (!IsValidResourcePath(resourcePath)) return std::nullopt;
    for (const std::string_view extension : extensions) {
        std::filesystem::path candidate = _root / std::string(resourcePath);
        // Appending keeps dots that belong to the name: "Cars.v2" becomes "Cars.v2.json", where
        // replacing the extension would lose ".v2".
        candidate += std::string(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view resourcePath) {
    return Load<const Json>(resourcePath);
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader,
                               std::vector<std::string> extensions) {
    _loaders.insert_or_assign(type, LoaderEntry{std::move(loader), std::move(extensions)});
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view typeName,
                                            std::string_view resourcePath) {
    const std::string quoted = "'" + std::string(resourcePath) + "'";
    if (!IsValidResourcePath(resourcePath)) {
        Log::Error("Refused resource path " + quoted +
                   ": it must be relative, with no '.', '..' or empty parts "
                   "and no backslash");
        return nullptr;
    }
    const auto key = std::make_pair(type, std::string(resourcePath));
    // The cache is asked before the loader table, so an asset loaded earlier is still returned
    // after its type's loader was replaced.
    if (const auto cached = _cache.find(key); cached != _cache.end()) return cached->second;

    const auto loader = _loaders.find(type);
    if (loader == _loaders.end()) {
        Log::Error("No loader registered for resource " + quoted + " of type " + std::string(typeName));
        return nullptr;
    }
    // Copy: a loader may register loaders or load other resources while it runs.
    const LoaderEntry entry = loader->second;
    std::optional<std::filesystem::path> file;
    for (const std::string& extension : entry.Extensions) {
        // Resolve takes an initializer_list, which cannot be built from a vector, so the
        // extensions go in one at a time, in order.
        file = Resolve(resourcePath, {extension});
        if (file) break;
    }
    if (!file) {
        std::string tried;
        for (const std::string& extension : entry.Extensions) {
            // Builds a list such as 'assets/Car.svg', 'assets/Car.png' for the message.
            tried += (tried.empty() ? "'" : ", '") + (_root / std::string(resourcePath)).string() +
                     extension + "'";
        }
        Log::Error("Missing resource " + quoted + ": no file " + tried);
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        asset = entry.Load(*file);
    } catch (const std::exception& exception) {
        Log::Exception(exception, "Loading resource '" + file->string() + "'");
        return nullptr;
    }
    if (asset == nullptr) {
        Log::Error("Could not load resource " + quoted + " from '" + file->string() + "'");
        return nullptr;
    }
    // The loader may have changed the cache through nested loads, so the entry is stored by key
    // and no iterator is kept across the call. If a nested load stored the same key, this asset
    // replaces it.
    _cache.insert_or_assign(key, asset);
    return asset;
}

void Resources::UnloadUnusedAssets() {
    // Dropping one asset may release others it held (a template holding sprites): repeat until stable.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = _cache.begin(); it != _cache.end();) {
            // The pointers handed out share their count with the cached one, so a count of 1 means
            // the cache is the last holder. A sprite visited before the template that holds it
            // shows 2 and stays; once the template is dropped, the next sweep finds it at 1.
            if (it->second.use_count() == 1) {
                const std::shared_ptr<void> last = std::move(it->second);
                it = _cache.erase(it);  // the asset is destroyed after its entry is gone
                dropped = true;
            } else {
                ++it;
            }
        }
    }
}

}  // namespace platform
