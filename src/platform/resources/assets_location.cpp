/*
 * Builds an ordered list of folders that may hold the game data, picks the first that exists, and
 * words the error that lists them all. Find and MissingMessage both take the list as an argument,
 * so handing them the same one keeps the message true to the search. Nothing is kept between
 * calls.
 */
#include "platform/resources/assets_location.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::vector<std::filesystem::path> AssetsLocation::Candidates() {
    std::vector<std::filesystem::path> candidates;
    const char* fromEnvironment = std::getenv("RIDGERUNNER_DATA");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') candidates.emplace_back(fromEnvironment);
    const std::filesystem::path executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        // Normalizing works on the text alone: /opt/rr/bin gives /opt/rr/share/ridgerunner,
        // whether or not that folder exists.
        candidates.push_back((executableFolder / ".." / "share" / "ridgerunner").lexically_normal());
    }
#ifdef RR_ASSETS_DIR
    candidates.emplace_back(RR_ASSETS_DIR);
#endif
    return candidates;
}

std::optional<std::filesystem::path> AssetsLocation::Find(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        // With the error code, an unreadable candidate counts as no folder instead of throwing, so
        // the search goes on.
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::string AssetsLocation::MissingMessage(const std::vector<std::filesystem::path>& candidates) {
    std::string message = "Ridgerunner cannot find its game data. Looked in:";
    for (const std::filesystem::path& candidate : candidates) message += "\n  " + candidate.string();
    if (candidates.empty()) message += "\n  (nowhere: no folder is known)";
    message += "\nSet RIDGERUNNER_DATA to the folder that holds the game's assets.";
    return message;
}

std::filesystem::path AssetsLocation::ExecutableFolder() {
    std::error_code ec;
    // Linux keeps this link to the running binary; where it cannot be read, the empty result drops
    // the share candidate.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return executable.parent_path();
}

}  // namespace platform
