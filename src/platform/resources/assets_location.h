#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the game's data folder is found at run time, so an installed game and a build tree both
// find their assets without a path compiled into the package.
struct AssetsLocation {
    /// The folders tried, in order: $RIDGERUNNER_DATA when set and not empty, then
    /// <folder of the executable>/../share/ridgerunner, then the source tree's assets folder when
    /// the build defined one (a development build).
    static std::vector<std::filesystem::path> Candidates();

    /// The first candidate that is a folder; none when no candidate is.
    static std::optional<std::filesystem::path> Find(const std::vector<std::filesystem::path>& candidates);

    /// The one message for a game without its data: names every folder tried.
    static std::string MissingMessage(const std::vector<std::filesystem::path>& candidates);

    /// The folder of the running executable; empty when the system does not say.
    static std::filesystem::path ExecutableFolder();
};

}  // namespace platform
