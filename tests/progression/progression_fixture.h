#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "progression/inventory_service.h"

namespace rr::testing {

// An assets folder of a test's own: catalogue files written by the test, the game's localisation.
class TestAssets {
public:
    TestAssets() {
        const std::filesystem::path languages = platform::Resources::DefaultAssetsRoot() / "Localization";
        std::filesystem::create_directories(_folder.Path() / "Localization");
        for (const auto& entry : std::filesystem::directory_iterator(languages)) {
            std::filesystem::copy_file(entry.path(), _folder.Path() / "Localization" / entry.path().filename());
        }
        Write("Settings/Currencies/Coin.json", "{}");
    }

    const std::filesystem::path& Root() const { return _folder.Path(); }

    void Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = _folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    void Remove(const std::string& relative) const { std::filesystem::remove(_folder.Path() / relative); }

private:
    platform::TemporaryDirectory _folder{"rr-assets"};
};

// A headless engine over a chosen assets folder and data folder.
class CustomEngine {
public:
    CustomEngine(const std::filesystem::path& assets, const std::filesystem::path& data) {
        platform::EngineConfig config;
        config.assetsRoot = assets;
        config.dataDirectory = data;
        config.headless = true;
        config.fixedFrameTime = 1.0f / 60.0f;
        _engine = std::make_unique<platform::Engine>(config);
    }

    platform::Engine& Engine() { return *_engine; }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) _engine->Tick();
    }

private:
    std::unique_ptr<platform::Engine> _engine;
};

/// The stored inventory text of the running engine.
inline std::string StoredInventory() {
    return platform::Engine::Current().Settings().GetString(InventoryService::kInventoryKey, "<none>");
}

/// Stores an inventory text for the next service to read.
inline void StoreInventory(std::string_view text) {
    platform::Engine::Current().Settings().SetString(InventoryService::kInventoryKey, text);
}

/// Files in folder whose name starts with prefix and ends with ".bad".
inline std::vector<std::filesystem::path> BadFiles(const std::filesystem::path& folder, std::string_view prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".bad")) found.push_back(entry.path());
    }
    return found;
}

}  // namespace rr::testing
