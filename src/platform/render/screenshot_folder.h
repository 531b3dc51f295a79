#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

// Where a screenshot the player asks for (F12) goes: the user's pictures folder.
struct ScreenshotFolder {
    /// $XDG_PICTURES_DIR when set, else the XDG_PICTURES_DIR line of
    /// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), when that folder exists; else fallback.
    static std::filesystem::path Pictures(const std::filesystem::path& fallback);

    /// A new file in folder named after the time, "ridgerunner-20261225-013005.png", with "-2", "-3"...
    /// added when that name is taken.
    static std::filesystem::path NewFile(const std::filesystem::path& folder,
                                         std::chrono::system_clock::time_point when);
};

}  // namespace platform
