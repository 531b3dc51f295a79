#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/render/raster_image.h"

namespace platform {

/// A 64-bit hash of bytes, quick enough for whole pictures (names cache entries and checks their
/// pixels; not for security).
std::uint64_t HashBytes(const void* data, std::size_t size);

// Sprites already rasterised, kept on disk between runs so a start does not rasterise them again.
//
// Content-addressed: an entry is named by the hash of its source file and the pixel size it was
// rasterised at, so a changed source or another size never finds an old entry. Each entry carries
// a checksum of its pixels; an entry that is short, long, of another size or whose pixels do not
// match is never used: Find reports a miss and the caller rasterises and stores it again. Entries
// are written to a temporary name and renamed into place, so a reader (another game process, a
// parallel test) sees a whole entry or none. Failing to write is not an error: the sprite still
// draws, it is only rasterised again next time.
class SpriteCache {
public:
    /// Entries live in this folder (made when the first entry is stored).
    explicit SpriteCache(std::filesystem::path folder);

    /// The user's cache folder for sprites: $XDG_CACHE_HOME/Ridgerunner/sprites, else
    /// ~/.cache/Ridgerunner/sprites; empty (no cache) when neither variable is set.
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& Folder() const { return _folder; }

    /// The entry's file for a source hash and pixel size (whether it exists or not).
    std::filesystem::path EntryPath(std::uint64_t sourceHash, int width, int height) const;

    /// The stored pixels of this source at this size; none when absent or not sound.
    std::optional<RasterImage> Find(std::uint64_t sourceHash, int width, int height) const;

    /// Stores the pixels of a source; false (and nothing changed) when it could not be written.
    bool Store(std::uint64_t sourceHash, const RasterImage& image) const;

private:
    std::filesystem::path _folder;
};

}  // namespace platform
