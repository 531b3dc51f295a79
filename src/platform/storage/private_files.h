#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Files and folders of the player's data, readable by the owner only: the settings hold the advert
// access key and the progress, so nothing there is left open to other users of the machine.

// Creates folder and any missing parents, each new one with mode 0700. The folder itself, when it
// was already there (made by an older version) and is the user's own, is closed to others too;
// parents that exist are left as they are. False, with the reason in error (when given), when it
// cannot be made.
bool CreatePrivateFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Appends text to file, creating it with mode 0600 when missing (an existing file of the user's
// that others could read is closed to them). False, with the reason in error (when given), on any
// failure.
bool AppendToPrivateFile(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

// Opens file for appending through the C library, as AppendToPrivateFile does; nullptr on failure.
// The caller closes it with std::fclose.
std::FILE* OpenPrivateFileForAppend(const std::filesystem::path& file);

}  // namespace platform
