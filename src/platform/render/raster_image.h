#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A picture as plain pixels: RGBA bytes, rows top first, no padding between rows.
struct RasterImage {
    int width = 0;                   ///< pixels
    int height = 0;                  ///< pixels
    std::vector<std::uint8_t> rgba;  ///< width × height × 4 bytes

    /// Bytes the pixels of a width × height picture take.
    static std::size_t ByteSize(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    }
    bool Valid() const { return width > 0 && height > 0 && rgba.size() == ByteSize(width, height); }
};

}  // namespace platform
