#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/physics_material_2d.h"

class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
class WorldState;
class ShapeBuilder;
struct BodyRecord;
}  // namespace detail

// The base of every collider: a shape on the object it sits on, in the object's local space
// (position, rotation and scale of the object at the time it is built). The shape belongs to the
// nearest switched-on Rigidbody2D on this object or its ancestors; a collider without one gets a
// static body of its own on its object (and moves to a rigid body switched on above it later). The
// shape is (re)built before the next physics step after it is switched on or changed, or at once by
// the accessors that need it; call Rebuild after changing the object's scale, layer, parent or
// its place relative to its rigid body's object. Its category is the object's layer (see
// PhysicsWorld::SetLayerCollision). Switching a collider off ends its contacts: the other sides
// hear the end at the next physics step, or at once if the collider is destroyed before that.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing; false by default.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    /// Shift of the shape in the object's local space, local units; (0, 0) by default.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    /// Friction and bounciness; a change applies at once, to touching contacts too.
    const PhysicsMaterial2D& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial2D& material);
    /// Kilograms per square world unit; 1 by default, negative values count as 0.
    float Density() const { return _density; }
    void SetDensity(float density);

    /// The rigid body this collider's shape belongs to, or nullptr (its own static body, or not built).
    Rigidbody2D* AttachedRigidbody() const;
    /// The shape is in the world.
    bool Attached() const;
    /// Rebuilds the shape from the current values and the object's current pose and scale.
    void Rebuild();

    /// The collider's object's tag.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

protected:
    Collider2D() = default;
    /// Adds the shapes to the builder, in the object's local space (the builder maps them to the body).
    virtual void BuildShapes(detail::ShapeBuilder& builder) const = 0;
    /// The shape's values changed: rebuild it before the next step.
    void MarkDirty();

private:
    friend class detail::WorldState;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool _isTrigger = false;
    Vector2 _offset;
    PhysicsMaterial2D _material;
    float _density = 1.0f;

    PhysicsWorld* _world = nullptr;
    detail::BodyRecord* _record = nullptr;   // the body the fixtures live on
    detail::BodyRecord* _ownBody = nullptr;  // our own static body, when no rigid body takes us
    std::vector<b2Fixture*> _fixtures;
    bool _queued = false;
    bool _dirty = true;
};

}  // namespace platform
