#include "platform/render/alpha_rows.h"

#include <cstddef>

namespace platform {

AlphaRows MeasureAlphaRows(const std::uint8_t* rgba, int width, int height) {
    AlphaRows rows;
    if (rgba == nullptr || width <= 0 || height <= 0) return rows;
    rows.height = height;
    rows.visibleBegin = height;
    int runBegin = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u;
        // Branch-free over the row, so the compiler can take many pixels at once: this runs over
        // every pixel of every picture a scene prepares.
        std::uint8_t all = 255;
        std::uint8_t any = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = pixel[4 * x + 3];
            all &= alpha;
            any |= alpha;
        }
        const bool anyShows = any != 0;
        const bool allOpaque = all == 255;
        if (anyShows) {
            if (y < rows.visibleBegin) rows.visibleBegin = y;
            rows.visibleEnd = y + 1;
        }
        if (!allOpaque) {
            runBegin = y + 1;
        } else if (y + 1 - runBegin > rows.opaqueEnd - rows.opaqueBegin) {
            rows.opaqueBegin = runBegin;
            rows.opaqueEnd = y + 1;
        }
    }
    if (rows.visibleEnd == 0) rows.visibleBegin = rows.visibleEnd = 0;
    return rows;
}

}  // namespace platform
