#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"

namespace rr::testing {

// The ids of the shipped levels, read from the catalogue file itself (before any engine exists):
// one test per level, so the levels play in parallel.
inline std::vector<std::string> ShippedLevelIds() {
    const std::filesystem::path file =
        std::filesystem::path(RR_ASSETS_DIR) / "Settings/Levels/LevelSettings.json";
    const platform::Json json =
        platform::ParseJson(platform::ReadFileText(file).value_or("")).value_or(nullptr);
    std::vector<std::string> ids;
    if (json.is_object() && json.contains("LevelsInfo")) {
        for (const platform::Json& level : json["LevelsInfo"]) ids.push_back(level.value("Id", ""));
    }
    return ids;
}

}  // namespace rr::testing
