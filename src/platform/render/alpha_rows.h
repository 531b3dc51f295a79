#pragma once

#include <cstdint>

namespace platform {

// Which rows of a picture can be seen and which hide what lies behind them, measured once when
// the picture is uploaded. A drawn picture skips its empty rows and draws its solid band without
// blending, which is most of the cost of a wide layer on a software rasteriser.
struct AlphaRows {
    int height = 0;        ///< rows of the picture
    int visibleBegin = 0;  ///< first row with any pixel not fully transparent
    int visibleEnd = 0;    ///< one past the last such row; equal to visibleBegin when nothing shows
    int opaqueBegin = 0;   ///< first row of the tallest run of rows whose every pixel is fully opaque
    int opaqueEnd = 0;     ///< one past that run; equal to opaqueBegin when there is none

    /// Every pixel is fully opaque.
    bool Opaque() const { return height > 0 && opaqueBegin == 0 && opaqueEnd == height; }
    /// No pixel shows at all.
    bool Empty() const { return visibleEnd <= visibleBegin; }
};

/// Measures RGBA pixels (rows top first, no padding).
AlphaRows MeasureAlphaRows(const std::uint8_t* rgba, int width, int height);

}  // namespace platform
