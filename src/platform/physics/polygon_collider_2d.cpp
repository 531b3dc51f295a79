/*
 * Stores an outline and passes it to the shape builder on request; replacing the outline marks the
 * collider dirty.
 */
#include "platform/physics/polygon_collider_2d.h"

#include "platform/physics/detail/shape_builder.h"

namespace platform {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    MarkDirty();
}

void PolygonCollider2D::BuildShapes(detail::ShapeBuilder& builder) const { builder.AddPolygon(_points); }

}  // namespace platform
