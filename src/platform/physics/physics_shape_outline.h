#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

class Collider2D;

// What kind of outline a shape has.
enum class PhysicsShapeKind {
    Circle,   ///< Center and Radius; Points is empty
    Polygon,  ///< Points is a closed convex outline, counter-clockwise
    Chain,    ///< Points is an open line; its solid side is on the right of the point order
};

// One collider shape in world space, for debug drawing. Valid only during the callback that
// receives it.
struct PhysicsShapeOutline {
    PhysicsShapeKind Kind = PhysicsShapeKind::Polygon;  ///< which members describe the shape
    std::vector<Vector2> Points;                        ///< world units (polygons and chains)
    Vector2 Center;                                     ///< world units (circles)
    float Radius = 0.0f;                                ///< world units (circles)
    float Angle = 0.0f;                                 ///< degrees, the body's rotation (a spoke for circles)
    bool IsTrigger = false;                             ///< the collider only reports overlaps
    bool IsStatic = false;                              ///< the body never moves by itself
    bool IsAwake = false;                               ///< the body is simulated this step (false when asleep)
    const Collider2D* Collider = nullptr;               ///< the collider the shape belongs to
};

}  // namespace platform
