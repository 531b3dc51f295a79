/*
 * Turns the size into a rectangle centred on the origin, and marks the collider dirty only when
 * the size really changes.
 */
#include "platform/physics/box_collider_2d.h"

#include "platform/physics/detail/shape_builder.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 size) {
    if (_size == size) return;
    _size = size;
    MarkDirty();
}

void BoxCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    // Written as a negation so that NaN is rejected too.
    if (!(_size.x > 0.0f && _size.y > 0.0f)) {
        builder.Reject("a box needs a width and height above 0");
        return;
    }
    const float x = 0.5f * _size.x;
    const float y = 0.5f * _size.y;
    builder.AddPolygon({{-x, -y}, {x, -y}, {x, y}, {-x, y}});
}

}  // namespace platform
