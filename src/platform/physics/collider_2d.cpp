/*
 * Holds a collider's settings and passes changes on to the WorldState it joins when first enabled.
 * Shape changes set a dirty flag and queue the collider, so new fixtures appear at the next flush,
 * while material and density go straight to the existing fixtures. Accessors that depend on the
 * built shape flush first.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>

#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace platform {

Collider2D::~Collider2D() {
    if (_world != nullptr) _world->State().ForgetCollider(*this);
}

void Collider2D::OnEnable() {
    if (_world == nullptr) {
        _world = &PhysicsWorld::Current();
        _world->State().Register(*this);
    }
    // Queued even when nothing is dirty: after OnDisable the collider has no record, which is
    // enough for Flush to attach it again.
    _world->State().QueueCollider(*this);
}

void Collider2D::OnDisable() {
    if (_world != nullptr) _world->State().DetachCollider(*this);
}

void Collider2D::OnDestroy() {
    if (_world == nullptr) return;
    // The ends this collider caused by going must reach the other sides while it still exists.
    _world->State().DeliverEvents();
    _world->State().ForgetCollider(*this);
    _world = nullptr;
}

void Collider2D::MarkDirty() {
    _dirty = true;
    // A switched-off collider just keeps the flag; OnEnable queues it later.
    if (_world != nullptr && ComponentHooks::Live(*this)) _world->State().QueueCollider(*this);
}

void Collider2D::Rebuild() {
    MarkDirty();
    if (_world != nullptr) _world->Flush();
}

void Collider2D::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    MarkDirty();  // new fixtures: touching contacts end as what they began as
}

void Collider2D::SetOffset(Vector2 offset) {
    if (_offset == offset) return;
    _offset = offset;
    MarkDirty();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    _material = material;
    if (_world != nullptr) _world->State().ApplyMaterial(*this);
}

void Collider2D::SetDensity(float density) {
    _density = std::max(0.0f, density);  // Box2D refuses negative densities
    if (_world != nullptr) _world->State().ApplyDensity(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (_world != nullptr) _world->Flush();
    // The record of an own static body has a null rigidbody, so that case gives nullptr as well.
    return _record != nullptr ? _record->rigidbody : nullptr;
}

bool Collider2D::Attached() const {
    if (_world != nullptr) _world->Flush();
    return !_fixtures.empty();
}

const std::string& Collider2D::Tag() const { return GetGameObject().Tag(); }

bool Collider2D::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

}  // namespace platform
