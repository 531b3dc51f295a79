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
        bool anyShows = false;
        bool allOpaque = true;
        for (int x = 0; x < width; ++x, pixel += 4) {
            anyShows = anyShows || pixel[3] != 0;
            allOpaque = allOpaque && pixel[3] == 255;
        }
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
