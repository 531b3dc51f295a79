#pragma once

#include <vector>

#include "platform/physics/collider_2d.h"

namespace platform {

// A solid polygon given by its outline in the object's local space (either winding). A convex
// outline of up to 8 corners is one shape; a larger convex outline is split into a fan of pieces
// and a concave (simple) one into triangles. An outline that crosses itself or has no area is
// refused with a logged error and collides with nothing.
class PolygonCollider2D final : public Collider2D {
public:
    /// The outline, local units, in order around the polygon; empty by default.
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

private:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

    std::vector<Vector2> _points;
};

}  // namespace platform
