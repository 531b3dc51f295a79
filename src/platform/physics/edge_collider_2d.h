#pragma once

#include <optional>
#include <vector>

#include "platform/physics/collider_2d.h"

namespace platform {

// A ground line: an open chain of points in the object's local space that things rest on from
// above. The chain is solid on its upper side whatever order the points come in (it is built right
// to left, the side Box2D's one-sided chains collide on). Points closer than 5.5 mm to the previous
// kept point are dropped (Box2D cannot take them); a chain left with fewer than two points is
// refused with a logged error. Ghost vertices, the neighbouring pieces' points just before the
// first and after the last point, make a wheel roll smoothly over the seam between two pieces;
// without them the chain continues straight at its ends.
class EdgeCollider2D final : public Collider2D {
public:
    /// The chain, local units, usually with x increasing; empty by default.
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    /// The neighbours' points before the first and after the last point, local units; none by default.
    const std::optional<Vector2>& GhostBefore() const { return _ghostBefore; }
    const std::optional<Vector2>& GhostAfter() const { return _ghostAfter; }
    void SetGhostVertices(std::optional<Vector2> before, std::optional<Vector2> after);

private:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

    std::vector<Vector2> _points;
    std::optional<Vector2> _ghostBefore;
    std::optional<Vector2> _ghostAfter;
};

}  // namespace platform
