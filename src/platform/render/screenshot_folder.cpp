/*
 * Chooses a folder for pictures and a free file name in it, creating neither. Pictures accepts a
 * candidate from the environment or the user-dirs file only if it is an existing folder, and
 * returns the fallback unchecked. NewFile works on whatever folder it is given.
 */
#include "platform/render/screenshot_folder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string_view>

namespace platform {

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as an empty string, so callers test one case for both unset and
    // empty.
    return value != nullptr ? value : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::filesystem::path> FromUserDirs(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (!line.starts_with(kKey)) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Skipping the five characters of $HOME turns "$HOME/Pictures" into "/home/me/Pictures"
        // when HOME is "/home/me".
        if (value.starts_with("$HOME")) value = Environment("HOME") + value.substr(5);
        // The first matching line decides: a relative or empty value ends the search instead of
        // trying later lines.
        if (value.empty() || value.front() != '/') return std::nullopt;
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}
}  // namespace

std::filesystem::path ScreenshotFolder::Pictures(const std::filesystem::path& fallback) {
    const std::filesystem::path fromEnvironment = Environment("XDG_PICTURES_DIR");
    if (IsFolder(fromEnvironment)) return fromEnvironment;
    std::filesystem::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty() && !Environment("HOME").empty()) config = std::filesystem::path(Environment("HOME")) / ".config";
    if (!config.empty()) {
        if (const auto fromFile = FromUserDirs(config / "user-dirs.dirs"); fromFile && IsFolder(*fromFile)) {
            return *fromFile;
        }
    }
    return fallback;
}

std::filesystem::path ScreenshotFolder::NewFile(const std::filesystem::path& folder,
                                                std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills the local struct, not the static buffer that localtime shares between
    // callers.
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("ridgerunner-") + stamp;
    std::filesystem::path file = folder / (base + ".png");
    std::error_code ec;
    // The first name has no number, so counting starts at 2. An error in the check counts as "does
    // not exist" and ends the loop.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace platform
