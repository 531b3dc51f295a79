#pragma once

#include "platform/physics/collider_2d.h"

namespace platform {

// A rectangle centred on the object's origin (plus Offset), turning with the object.
class BoxCollider2D final : public Collider2D {
public:
    /// Width and height in the object's local units; (1, 1) by default, both must be > 0.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

private:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

    Vector2 _size{1.0f, 1.0f};
};

}  // namespace platform
