#pragma once

#include <cstddef>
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
// naming the path and the system error in error (when given); the target is then unchanged. The new
// file is readable and writable by its owner only (0600): stored files hold the player's progress and
// the advert access key.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error = nullptr);

// The largest file each kind of reader takes, in bytes. A longer file is refused whole, so a crafted
// or runaway file can neither fill memory nor stall a frame.
inline constexpr std::size_t kStoredFileMaxBytes = std::size_t{4} << 20;    // settings, inventory, achievements
inline constexpr std::size_t kCacheFileMaxBytes = std::size_t{64} << 10;    // the advert settings cache
inline constexpr std::size_t kContentFileMaxBytes = std::size_t{16} << 20;  // shipped content, scripts

// The whole contents of a regular file as bytes, or none when it is missing, is not a regular file,
// is larger than maxBytes or cannot be read. The file is opened without blocking and checked on the
// open descriptor, so a FIFO, a device or a folder at the path is refused at once instead of
// stalling the caller; a refusal other than a missing file is logged, naming the path and the reason.
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t maxBytes = kContentFileMaxBytes);

// Checks, without reading it, that file could be read by ReadFileText with this cap: for readers
// that a library opens by path itself (decoders). False, with the reason in error, otherwise.
bool IsReadableRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* error = nullptr);

// Renames a bad file out of the way, keeping its bytes for a later look:
// "<name>.<YYYYmmdd-HHMMSS>.bad" in local time, or "<name>.<YYYYmmdd-HHMMSS>-<N>.bad" (N = 1, 2, ...)
// when that name is taken. Never deletes and never overwrites an earlier moved-aside file. Logs a
// message naming both paths and the reason (a short phrase such as "not valid JSON"). Returns the new
// path, or an empty path (with a logged error) when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace platform
