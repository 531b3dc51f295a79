#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

class GameObject;

// Where an object is: local position, rotation and scale relative to its parent. Rotation is in
// degrees about the screen normal (counter-clockwise positive); the full 3-D euler angles are kept
// for emitters, whose cone may be turned about x or y.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// Position relative to the parent, in world units (reference units for interface objects).
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    /// Rotation about the screen normal relative to the parent, in degrees.
    float LocalRotation() const { return _localEuler.z; }
    void SetLocalRotation(float degrees);
    /// Euler angles relative to the parent, in degrees; z is the 2-D rotation.
    const Vector3& LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(const Vector3& degrees);
    /// Scale relative to the parent; 1 is natural size.
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);

    /// Position in the world, in world units.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    /// Rotation in the world, in degrees.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Scale in the world (product of the scales up the hierarchy).
    Vector3 LossyScale() const;

    /// A point of this object's local space in world space.
    Vector2 TransformPoint(Vector2 local) const;
    /// A world point in this object's local space.
    Vector2 InverseTransformPoint(Vector2 world) const;
    /// A local direction (rotation and scale, no translation) in world space.
    Vector2 TransformVector(Vector2 local) const;

    /// Changes whenever this transform is written; the largest value up the hierarchy tells whether
    /// the world pose may have moved since it was last seen (physics uses it to sync bodies).
    std::uint64_t Version() const { return _version; }
    std::uint64_t WorldVersion() const;

    GameObject& Owner() const { return _owner; }

private:
    friend class GameObject;
    void Touch();

    GameObject& _owner;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    std::uint64_t _version = 0;
};

}  // namespace platform
