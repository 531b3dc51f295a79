#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces a file's contents so that a crash or power loss at any moment leaves either the whole
// old file or the whole new one, never a torn mix: the contents go to "<name>.tmp" in the same
// folder, which is synced to disk and renamed over the target; then the folder is synced so the
// rename itself is durable. The folder must exist. Concurrent calls for the same target in this
// process are serialised; two processes writing one file are not supported. A crash may leave
// "<name>.tmp" behind, which the next write replaces. Returns false on any failure, with a message
// naming the path and the system error in error (when given); the target is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error = nullptr);

// The whole contents of a regular file as bytes, or none when it is missing, is not a regular file
// or cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// Renames a bad file out of the way, keeping its bytes for a later look:
// "<name>.<YYYYmmdd-HHMMSS>.bad" in local time, or "<name>.<YYYYmmdd-HHMMSS>-<N>.bad" (N = 1, 2, ...)
// when that name is taken. Never deletes and never overwrites an earlier moved-aside file. Logs a
// message naming both paths and the reason (a short phrase such as "not valid JSON"). Returns the new
// path, or an empty path (with a logged error) when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace platform
