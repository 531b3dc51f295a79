#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform {

class PhysicsWorld;
namespace detail {
class WorldState;
struct BodyRecord;
}  // namespace detail

// How a body moves.
enum class RigidbodyType2D {
    Dynamic,    ///< moved by forces, gravity and contacts
    Kinematic,  ///< moved only by its velocity; pushes dynamic bodies, is not pushed
    Static,     ///< never moves by itself (game code may still place it)
};

// How the transform of a moving body follows the simulation between physics steps.
enum class RigidbodyInterpolation2D {
    None,         ///< the transform holds the pose of the last physics step
    Interpolate,  ///< each frame the transform holds the pose between the last two steps that
                  ///< matches the frame's time, so motion is drawn smoothly at any frame rate
};

// A rigid body for the object it sits on: the colliders on this object and on its descendants
// (down to the next rigid body) are its shapes. The body exists while the component is switched
// on: switching its object off removes it from physics; switching it on again creates it afresh at
// the transform's pose with zero velocity (type, mass, centre of mass, damping and gravity scale
// are kept by the component). Each physics step the body's pose is written to the transform, and
// a transform written by game code moves the body there before the step.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// How the body moves; Dynamic by default.
    RigidbodyType2D BodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);

    /// Mass in kilograms. Without SetMass it follows from the colliders' densities and areas.
    float Mass() const;
    /// Fixes the mass (kilograms, > 0): the colliders' densities are scaled so they add up to it,
    /// also after colliders change. Values of 0 or less are refused (logged).
    void SetMass(float kilograms);
    /// Centre of mass in the body's local frame, world units (rotates with the body, unscaled).
    Vector2 CenterOfMass() const;
    /// Fixes the centre of mass (body's local frame, world units); kept when colliders change.
    void SetCenterOfMass(Vector2 local);
    /// Back to the centre of the colliders' area.
    void ResetCenterOfMass();
    /// Rotational inertia about the centre of mass, kg·m².
    float Inertia() const;

    /// None by default. With Interpolate, code running per frame reads the blended pose from the
    /// transform, physics-step code and the simulation the body's own; writing the transform
    /// still teleports the body (and the blend starts afresh from there, so nothing slides).
    RigidbodyInterpolation2D Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation2D interpolation) { _interpolation = interpolation; }

    /// Velocity of the body's origin, world units per second; zero while not simulated.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Magnitude of Velocity, world units per second.
    float Speed() const { return Velocity().Magnitude(); }
    /// Spin, degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Adds a force at the centre of mass for the coming step, newtons (world axes). Wakes the body.
    void AddForce(Vector2 force);
    /// Adds a torque for the coming step (a force over the step, not an impulse), newton-metres,
    /// counter-clockwise positive. Wakes the body.
    void AddTorque(float torque);

    /// Factor on the world's gravity for this body; 1 by default, 0 floats.
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    /// Slows the velocity down over time, per second; 0 by default, negative values count as 0.
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    /// Slows the spin down over time, per second; 0 by default, negative values count as 0.
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    /// The body is being simulated (not asleep); false while not simulated.
    bool IsAwake() const;
    /// Wakes the body (and lets it fall asleep again when it rests).
    void WakeUp();
    /// The body exists in the world (the component is switched on).
    bool IsSimulated() const { return _record != nullptr; }

    /// World position of the body's origin, world units (the transform's position while not simulated).
    Vector2 Position() const;
    /// World rotation, degrees, counter-clockwise positive (the transform's while not simulated).
    float Rotation() const;

private:
    friend class detail::WorldState;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ApplyMassData();

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    std::optional<float> _mass;
    std::optional<Vector2> _centerOfMass;
    float _gravityScale = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    RigidbodyInterpolation2D _interpolation = RigidbodyInterpolation2D::None;

    PhysicsWorld* _world = nullptr;
    detail::BodyRecord* _record = nullptr;
};

}  // namespace platform
