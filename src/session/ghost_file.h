#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "session/ghost_run.h"

namespace rr {

// The file of a ghost: one per level and car, "<data dir>/ghosts/<level>__<car>.ghost".
//
// Layout, little-endian:
//   "RRGH"  u16 version (1)
//   u8 n, n bytes level id   u8 n, n bytes car id   i32 distance (m)   u8 wheel count
//   u32 sample count   u32 length of the encoded samples   u32 length of the deflated samples
//   the deflated samples (zlib), exactly to the end of the file.
// The encoded samples hold, channel by channel (body x, body y, body angle, each wheel's angle),
// every sample quantised (positions to 1/500 world unit, angles to 1/20 degree) as zigzag varints:
// the first value, then the first difference, then differences of differences, which stay small
// for a moving car and deflate well.
//
// Reading checks every field against its bounds and the level and car asked for; a file that is
// damaged, foreign or of another version is refused with the reason, never half read.
struct GhostFile {
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kMaxFileBytes = platform::kStoredFileMaxBytes;  ///< larger files are refused unread
    static constexpr std::uint32_t kMaxSamples = 20u * 60u * 60u;          ///< an hour at 20 Hz
    static constexpr int kMaxWheels = 8;

    /// The file of this level and car in the data folder; none when an id could name another path
    /// (only letters, digits, '-' and '_' are used in file names).
    static std::optional<std::filesystem::path> PathFor(const std::filesystem::path& dataDirectory,
                                                        std::string_view levelId, std::string_view carId);

    static std::vector<std::uint8_t> Encode(const GhostRun& run);
    /// The run in `bytes`, or none with the reason in `error`.
    static std::optional<GhostRun> Decode(const std::vector<std::uint8_t>& bytes, std::string_view levelId,
                                          std::string_view carId, std::string* error);

    /// The stored ghost of this level and car; none when there is none, and none with a logged
    /// line when the file is damaged or foreign (the next record replaces it).
    static std::optional<GhostRun> Load(const std::filesystem::path& dataDirectory, std::string_view levelId,
                                        std::string_view carId);
    /// Writes the run atomically; the file's size in bytes, or none (logged) when it failed.
    static std::optional<std::size_t> Save(const std::filesystem::path& dataDirectory, const GhostRun& run);
};

}  // namespace rr
