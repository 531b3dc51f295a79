/*
 * Stores local values only and works out world values on demand by climbing through the owners'
 * parents. Going to world space, each level scales, rotates and then translates; the inverse
 * undoes these steps in reverse order, starting at the root. Every setter ends in Touch, whose
 * version stamp lets others notice a move.
 */
#include "platform/objects/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"

namespace platform {

namespace {
// One counter serves all transforms, so a new stamp exceeds every earlier one and WorldVersion
// rises whichever ancestor changed. With separate counters, a parent going from 1 to 2 would be
// hidden by a child at 5.
std::uint64_t NextVersion() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDegreesToRadians;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Transform::Touch() { _version = NextVersion(); }

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    _localEuler.z = degrees;
    Touch();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    _localEuler = degrees;
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Touch();
}

Vector2 Transform::TransformVector(Vector2 local) const {
    Vector2 v = Rotate({local.x * _localScale.x, local.y * _localScale.y}, _localEuler.z);
    if (const GameObject* parent = _owner.Parent()) v = parent->GetTransform().TransformVector(v);
    return v;
}

// With scale (2, 1), rotation 90 and position (10, 0), the point (1, 0) is scaled to (2, 0),
// turned to (0, 2) and moved to (10, 2) in the parent's space.
Vector2 Transform::TransformPoint(Vector2 local) const {
    const Vector2 inParent =
        Rotate({local.x * _localScale.x, local.y * _localScale.y}, _localEuler.z) + _localPosition.XY();
    if (const GameObject* parent = _owner.Parent()) return parent->GetTransform().TransformPoint(inParent);
    return inParent;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Vector2 inParent =
        _owner.Parent() != nullptr ? _owner.Parent()->GetTransform().InverseTransformPoint(world) : world;
    const Vector2 unrotated = Rotate(inParent - _localPosition.XY(), -_localEuler.z);
    // A zero scale cannot be undone; dividing by 1 instead avoids a division by zero.
    const float sx = _localScale.x != 0.0f ? _localScale.x : 1.0f;
    const float sy = _localScale.y != 0.0f ? _localScale.y : 1.0f;
    return {unrotated.x / sx, unrotated.y / sy};
}

Vector3 Transform::Position() const {
    const Vector2 p = _owner.Parent() != nullptr
                          ? _owner.Parent()->GetTransform().TransformPoint(_localPosition.XY())
                          : _localPosition.XY();
    float z = _localPosition.z;
    // Depth is a plain sum up the hierarchy, untouched by scale or rotation; SetPosition subtracts
    // the same sum.
    if (const GameObject* parent = _owner.Parent()) z += parent->GetTransform().Position().z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(const Vector3& position) {
    if (const GameObject* parent = _owner.Parent()) {
        const Vector2 local = parent->GetTransform().InverseTransformPoint(position.XY());
        _localPosition = {local.x, local.y, position.z - parent->GetTransform().Position().z};
    } else {
        _localPosition = position;
    }
    Touch();
}

// Angles are added without wrapping: 270 under a parent at 180 gives 450.
float Transform::Rotation() const {
    float r = _localEuler.z;
    for (const GameObject* o = _owner.Parent(); o != nullptr; o = o->Parent()) {
        r += o->GetTransform().LocalRotation();
    }
    return r;
}

void Transform::SetRotation(float degrees) {
    const float parentRotation = _owner.Parent() != nullptr ? _owner.Parent()->GetTransform().Rotation() : 0.0f;
    _localEuler.z = degrees - parentRotation;
    Touch();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const GameObject* o = _owner.Parent(); o != nullptr; o = o->Parent()) {
        const Vector3& p = o->GetTransform().LocalScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

std::uint64_t Transform::WorldVersion() const {
    std::uint64_t v = _version;
    for (const GameObject* o = _owner.Parent(); o != nullptr; o = o->Parent()) {
        v = std::max(v, o->GetTransform().Version());
    }
    return v;
}

}  // namespace platform
