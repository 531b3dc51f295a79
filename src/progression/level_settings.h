#pragma once

#include <string_view>
#include <vector>

#include "progression/catalogue_root.h"
#include "progression/level_info.h"

namespace rr {

// The level catalogue, loaded on first use from "Settings/Levels/LevelSettings".
struct LevelSettings {
    static constexpr std::string_view kResourcePath = "Settings/Levels/LevelSettings";

    /// All levels in the order of the level strip.
    std::vector<LevelInfo> LevelsInfo;

    /// The loaded catalogue, or nullptr (with a logged error) when it cannot be loaded; a failed load
    /// is tried again on the next call.
    static const LevelSettings* Instance();
    /// The first level with this id, or nullptr.
    const LevelInfo* GetLevelInfoById(std::string_view levelId) const;

private:
    static CatalogueRoot<LevelSettings> _instance;
};

}  // namespace rr
