#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"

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

// A test of one shipped level (its id the parameter) that plays the game binary: an engine without
// media for the shipped catalogue, and a folder for the runs' data.
class ShippedLevelPlaytest : public ::testing::TestWithParam<std::string> {
protected:
    explicit ShippedLevelPlaytest(const char* folder) : _data(folder) {}

    HeadlessEngine _content{[] {
        HeadlessOptions options;
        options.media = false;
        return options;
    }()};
    platform::TemporaryDirectory _data;
};

}  // namespace rr::testing
