#pragma once

#include "platform/core/math.h"

namespace platform::ui {

// An axis-aligned rectangle: its lower-left corner and its size, y up. Canvas units unless a
// member says otherwise.
struct Rect {
    float x = 0.0f;       ///< left edge
    float y = 0.0f;       ///< bottom edge
    float width = 0.0f;   ///< never negative for laid-out rectangles
    float height = 0.0f;  ///< never negative for laid-out rectangles

    /// Edges, corners, size and centre, in the rectangle's units.
    constexpr float XMin() const { return x; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMin() const { return y; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when the point lies inside or on the edge.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    /// The rectangle spanned by two corners.
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
};

}  // namespace platform::ui
