/*
 * Maps a source hash and pixel size to one file holding a fixed header and raw pixels. Store and
 * Find build the same path through EntryPath, so what one writes the other looks up, and HashBytes
 * supplies the pixel checksum that Store records and Find recomputes. Hash and size stand in the
 * header as well as the name, so a file renamed to another entry's name is refused. The folder is
 * the only member state, and with an empty one Find misses and Store returns false.
 */
#include "platform/render/sprite_cache.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/log/log.h"

namespace platform {

namespace {
// An entry: this header, then the pixels. Numbers are stored in the machine's own byte order: the
// cache belongs to this machine, and an entry read on another fails its checks and is rebuilt.
struct EntryHeader {
    // Compared whole with kMagic, so changing kMagic makes entries already on disk fail and be
    // rebuilt; do that when the layout or the meaning of the pixels changes.
    std::array<char, 8> magic;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t sourceHash;
    std::uint64_t pixelHash;
};
constexpr std::array<char, 8> kMagic{'R', 'R', 'S', 'P', 'R', 'T', '0', '1'};
// The header is written and read as raw bytes, and Find adds its size to the expected file length.
// 8 + 4 + 4 + 8 + 8 = 32 leaves no padding.
static_assert(sizeof(EntryHeader) == 32);

// Fills the digits from the last one backwards, so the text is 16 characters long with leading
// zeros kept: 0x2f gives fourteen zeros, then 2f.
std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xfu];
    return text;
}
}  // namespace

// The result ends up in file names and headers, so any change to the mixing orphans the entries
// already stored.
std::uint64_t HashBytes(const void* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The length goes into the starting value, so inputs that differ only in trailing zero bytes
    // start from different states.
    std::uint64_t hash = 0xcbf29ce484222325ull ^ size;
    // Eight bytes a step: a whole-screen picture hashes in about a millisecond.
    for (; size >= 8; bytes += 8, size -= 8) {
        std::uint64_t word = 0;
        // Copied rather than read through a cast pointer, because the data need not be aligned to
        // eight bytes.
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * kPrime;
        // Multiplying carries changes only towards the high bits; the shift brings them back down
        // before the next word.
        hash ^= hash >> 29;
    }
    // The last 0 to 7 bytes go one at a time: 20 bytes make two words and four single steps.
    for (; size > 0; ++bytes, --size) hash = (hash ^ *bytes) * kPrime;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

SpriteCache::SpriteCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path SpriteCache::DefaultFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path counts; an empty or relative value falls through to HOME, which is
    // held to the same rule.
    if (cacheHome != nullptr && *cacheHome == '/')
        return std::filesystem::path(cacheHome) / "Ridgerunner" / "sprites";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/')
        return std::filesystem::path(home) / ".cache" / "Ridgerunner" / "sprites";
    return {};
}

std::filesystem::path SpriteCache::EntryPath(std::uint64_t sourceHash, int width, int height) const {
    return _folder / (Hex(sourceHash) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".rgba");
}

std::optional<RasterImage> SpriteCache::Find(std::uint64_t sourceHash, int width, int height) const {
    if (_folder.empty() || width <= 0 || height <= 0) return std::nullopt;
    const std::filesystem::path file = EntryPath(sourceHash, width, height);
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;  // not prepared yet
    const std::size_t pixelBytes = RasterImage::ByteSize(width, height);
    EntryHeader header{};
    RasterImage image;
    image.width = width;
    image.height = height;
    // The length is compared before allocating or reading, so a truncated or overlong file costs
    // no pixel read.
    bool sound = fileSize == sizeof(EntryHeader) + pixelBytes;
    if (sound) {
        std::ifstream in(file, std::ios::binary);
        image.rgba.resize(pixelBytes);
        in.read(reinterpret_cast<char*>(&header), sizeof header);
        in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(pixelBytes));
        // The stream is tested first, since a short read leaves the buffers partly filled, and the
        // pixel hash comes last because it is the costly check.
        sound = static_cast<bool>(in) && header.magic == kMagic &&
                header.width == static_cast<std::uint32_t>(width) &&
                header.height == static_cast<std::uint32_t>(height) && header.sourceHash == sourceHash &&
                header.pixelHash == HashBytes(image.rgba.data(), image.rgba.size());
    }
    if (!sound) {
        Log::Message("Prepared sprite " + file.filename().string() + " is damaged; preparing it again");
        return std::nullopt;
    }
    return image;
}

bool SpriteCache::Store(std::uint64_t sourceHash, const RasterImage& image) const {
    if (_folder.empty() || !image.Valid()) return false;
    std::error_code error;
    // A failure here needs no check of its own: opening the temporary file then fails and the
    // write check below returns false.
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path file = EntryPath(sourceHash, image.width, image.height);
    // A name of this process and call: two processes storing one entry never write one file.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
    EntryHeader header{kMagic, static_cast<std::uint32_t>(image.width),
                       static_cast<std::uint32_t>(image.height), sourceHash,
                       HashBytes(image.rgba.data(), image.rgba.size())};
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(image.rgba.data()),
                  static_cast<std::streamsize>(image.rgba.size()));
        // Closing flushes the buffered bytes, so an error such as a full disk may show only now;
        // the stream must be tested after this, before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // replaces a damaged entry of that name.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace platform
