/*
 * Turns wheelspin into dust. Contact callbacks keep the ground flag, physics steps on the ground
 * compute the spin surplus, and each frame feeds the latest surplus to the emitter and moves it
 * under the wheel.
 */
#include "vehicle/wheel_controller.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/particle_emitter.h"

namespace rr {

namespace {
constexpr float kPi = 3.14f;              // the rim-speed law's own value of pi
constexpr float kDustThreshold = 0.02f;   // world units per second of wheelspin before dust shows
constexpr float kDustPerUnit = 30.0f;     // particles per second per unit of wheelspin
constexpr float kDustMinSpeed = 2.0f;     // world units per second
}  // namespace

void WheelController::OnCreate() {
    _rigidBody = GetComponent<platform::Rigidbody2D>();
    if (const auto* circle = GetComponent<platform::CircleCollider2D>()) _radius = circle->WorldRadius();
    // Needs the radius read just above: it leads from the wheel's centre down to its rim.
    _particlesDelta = platform::Vector3(0.0f, -_radius, 0.0f);
    _frontRotation = kFrontRotation;
    _backRotation = kBackRotation;
}

void WheelController::OnContactBegin(platform::Collider2D& other) {
    if (other.CompareTag("Ground")) _isTouched = true;
}

void WheelController::OnContactEnd(platform::Collider2D& other) {
    if (other.CompareTag("Ground")) _isTouched = false;
}

void WheelController::OnPhysicsStep() {
    if (!_isTouched || _rigidBody == nullptr) return;
    const float rimSpeed = _radius * (_rigidBody->AngularVelocity() / 360.0f * 2.0f * kPi);
    const float travel = _rigidBody->Speed();
    const bool backwardSpin = rimSpeed > 0.0f;  // counter-clockwise: backwards for a car heading to +x
    if (_particleSystem != nullptr) {
        _particleSystem->GetTransform().SetLocalEulerAngles(backwardSpin ? _backRotation : _frontRotation);
    }
    // Takes the rim speed as positive in either direction. With radius 0.5, -720 degrees per
    // second gives a rim speed of -6.28; at a travel speed of 5 the surplus is 1.28.
    _delta = backwardSpin ? rimSpeed - travel : -rimSpeed - travel;
}

void WheelController::OnFrame() {
    if (_particleSystem == nullptr) return;
    // The ground flag is tested too because the surplus keeps its last value in the air.
    _particleSystem->SetEmission(_isTouched && _delta > kDustThreshold);
    _particleSystem->SetRateOverTime(_delta * kDustPerUnit);
    _particleSystem->SetStartSpeed(std::max(kDustMinSpeed, _delta));
    platform::Transform& emitter = _particleSystem->GetTransform();
    // The world position must be set first, since it would overwrite the local offset added next.
    emitter.SetPosition(GetTransform().Position());
    emitter.SetLocalPosition(emitter.LocalPosition() + _particlesDelta);
}

}  // namespace rr
