#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform {
class ParticleEmitter;
class Rigidbody2D;
}  // namespace platform

namespace rr {

// Sits on every wheel object: tracks whether the wheel touches ground (any collider tagged
// "Ground") and throws dust from the contact point while the wheel spins faster than it travels.
// The dust emitter belongs to the car (one per axle) and is handed over at the car's set-up.
class WheelController final : public platform::Component {
public:
    /// True while the wheel does not touch ground.
    bool IsInTheAir() const { return !_isTouched; }
    /// Stores the axle's dust emitter (nullptr: no dust).
    void SetParticleSystem(platform::ParticleEmitter* system) { _particleSystem = system; }

    /// Spin surplus: rim speed minus the wheel's travel speed, world units per second (last value
    /// kept while in the air).
    float Delta() const { return _delta; }
    /// Radius of the wheel's circle collider at creation, world units.
    float Radius() const { return _radius; }

    /// Emitter euler angles (degrees) for forward spin: the dust flies back and 30 degrees up.
    static constexpr platform::Vector3 kFrontRotation{-30.0f, -90.0f, 0.0f};
    /// Emitter euler angles (degrees) for backward spin: the dust flies forwards and 30 degrees up.
    static constexpr platform::Vector3 kBackRotation{-150.0f, -90.0f, 0.0f};

private:
    void OnCreate() override;
    void OnContactBegin(platform::Collider2D& other) override;
    void OnContactEnd(platform::Collider2D& other) override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    bool _isTouched = false;
    float _radius = 0.0f;
    platform::Rigidbody2D* _rigidBody = nullptr;
    platform::ParticleEmitter* _particleSystem = nullptr;
    float _delta = 0.0f;
    platform::Vector3 _particlesDelta;
    platform::Vector3 _frontRotation;
    platform::Vector3 _backRotation;
};

}  // namespace rr
