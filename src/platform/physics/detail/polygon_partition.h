#pragma once

// Internal to the physics facility: turns a polygon outline into pieces Box2D's polygon shape
// takes without complaint (convex, 3 to 8 corners, corners apart, some area).

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform::detail {

// Convex pieces of an outline, counter-clockwise, or why there are none.
struct PolygonPartition {
    std::vector<std::vector<Vector2>> pieces;
    std::string error;  // empty when the outline was usable
};

/// Corners closer than this are one corner, world units (Box2D needs more than 5 mm).
inline constexpr float kPolygonWeldDistance = 0.0055f;
/// Pieces with less area are dropped, square world units.
inline constexpr float kPolygonMinArea = 1e-5f;
/// Most corners of one Box2D polygon.
inline constexpr std::size_t kPolygonMaxCorners = 8;

/// A convex outline of up to 8 corners stays one piece, a larger convex one becomes a fan of
/// pieces, a concave simple outline becomes triangles. Outlines that cross themselves or enclose
/// no area give an error.
PolygonPartition PartitionPolygon(std::vector<Vector2> outline);

}  // namespace platform::detail
