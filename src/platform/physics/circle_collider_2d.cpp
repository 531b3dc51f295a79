/*
 * Turns a local radius into one Box2D circle, sized by the larger absolute scale factor so that a
 * mirrored object keeps a positive radius, and queues a rebuild when the radius really changes.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/physics/detail/shape_builder.h"

namespace platform {

namespace {
float LargerScale(Vector2 scale) { return std::max(std::abs(scale.x), std::abs(scale.y)); }
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    MarkDirty();
}

float CircleCollider2D::WorldRadius() const { return _radius * LargerScale(GetTransform().LossyScale().XY()); }

void CircleCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    const float radius = _radius * LargerScale(builder.Scale());
    // Written as a negation so that a NaN radius is rejected along with 0 and negative ones.
    if (!(radius > 0.0f)) {
        builder.Reject("a circle needs a radius above 0");
        return;
    }
    b2CircleShape circle;
    circle.m_p = builder.ToBody({0.0f, 0.0f});
    circle.m_radius = radius;
    builder.Add(circle);
}

}  // namespace platform
