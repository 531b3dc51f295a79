#pragma once

#include "platform/physics/collider_2d.h"

namespace platform {

// A circle around the object's origin (plus Offset). Under a non-uniform scale the larger of the
// two scale factors sets the world radius.
class CircleCollider2D final : public Collider2D {
public:
    /// Radius in the object's local units; 0.5 by default, must be > 0.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// Radius in world units under the object's current scale.
    float WorldRadius() const;

private:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

    float _radius = 0.5f;
};

}  // namespace platform
