#pragma once

#include "platform/core/math.h"

namespace platform {

// An orthographic view of the world on the drawable: which world point sits in the middle of the
// screen and how many pixels one world unit covers. Pixels here are the renderer's: x to the
// right, y down from the top-left corner.
struct CameraView {
    Vector2 center;              ///< world point at the middle of the screen, world units
    float pixelsPerUnit = 1.0f;  ///< pixels per world unit
    int width = 0;               ///< drawable width, pixels
    int height = 0;              ///< drawable height, pixels

    /// A world point in renderer pixels (top-left origin, y down).
    Vector2 ToPixels(Vector2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + static_cast<float>(width) * 0.5f,
                static_cast<float>(height) * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    /// Half the visible world extent, world units.
    Vector2 HalfExtent() const {
        return {static_cast<float>(width) * 0.5f / pixelsPerUnit, static_cast<float>(height) * 0.5f / pixelsPerUnit};
    }
    /// True when the world rectangle [min, max] may show on screen.
    bool Overlaps(Vector2 min, Vector2 max) const {
        const Vector2 half = HalfExtent();
        return max.x >= center.x - half.x && min.x <= center.x + half.x && max.y >= center.y - half.y &&
               min.y <= center.y + half.y;
    }
};

}  // namespace platform
