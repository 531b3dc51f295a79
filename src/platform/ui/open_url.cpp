/*
 * Hands web addresses to the system's browser through SDL after two checks: the address must pass
 * IsOpenableUrl, and xdg-open must be found on PATH. Each failure is logged and ends the call with
 * false, so SDL sees only addresses that passed both.
 */
#include "platform/ui/open_url.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log/log.h"

namespace platform {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // std::tolower is defined only for unsigned char values and EOF, so a negative char must
        // be converted first.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// True when an executable of this name is in one of the PATH folders (nothing is run).
bool ProgramOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view folders(path);
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        // When no colon is left, npos makes substr take the whole remainder, and the loop ends
        // after that folder.
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(std::string(folder)) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return false;
}

// What is shown of a refused address in the log: no control characters, at most 200 bytes.
std::string Printable(std::string_view url) {
    std::string shown;
    for (const char c : url.substr(0, 200)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    return shown;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    const std::string_view rest = url.substr(schemeLength);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The range up to 0x20 covers NUL, the control characters and the space. Bytes from 0x80
        // up pass, so UTF-8 text is accepted.
        return u <= 0x20 || u == 0x7f;
    });
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open the address '" + Printable(url) +
                   "': only http and https addresses are opened");
        return false;
    }
    if (!ProgramOnPath("xdg-open")) {
        Log::Error("Cannot open " + std::string(url) + ": no xdg-open on this system");
        return false;
    }
    // SDL_OpenURL needs a terminated string, which a string_view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
