/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while one exists. A
 * null _record means there is no body: setters of kept settings then only store, and readers fall
 * back to the stored value, zero or the transform's pose. Changes to mass or centre are marked
 * dirty and flushed at once, so a later read sees the result.
 */
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace platform {

using detail::FromB2;
using detail::ToB2;

Rigidbody2D::~Rigidbody2D() {
    if (_world != nullptr) _world->State().ForgetRigidbody(*this);
}

// Registers only while _world is null. Disabling leaves _world set, so enabling again just adds a
// body.
void Rigidbody2D::OnEnable() {
    if (_world == nullptr) {
        _world = &PhysicsWorld::Current();
        _world->State().Register(*this);
    }
    _world->State().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (_world != nullptr) _world->State().RemoveRigidbody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (_world != nullptr) _world->State().ForgetRigidbody(*this);
    // Clearing the pointer keeps the destructor from calling ForgetRigidbody a second time.
    _world = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (_type == type) return;
    _type = type;
    if (_record == nullptr) return;
    _record->body->SetType(detail::ToB2Type(type));
    _world->State().OnBodyTypeChanged(*_record);
}

float Rigidbody2D::Mass() const {
    if (_record == nullptr) return _mass.value_or(0.0f);
    _world->Flush();
    return _record->body->GetMass();
}

void Rigidbody2D::SetMass(float kilograms) {
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(kilograms > 0.0f)) {
        Log::Error("Rigidbody2D on '" + GetGameObject().Name() + "': mass must be above 0, not " +
                   std::to_string(kilograms));
        return;
    }
    _mass = kilograms;
    if (_record == nullptr) return;
    _world->State().MarkMassDirty(*_record);
    _world->Flush();
}

Vector2 Rigidbody2D::CenterOfMass() const {
    if (_record == nullptr) return _centerOfMass.value_or(Vector2{});
    _world->Flush();
    return FromB2(_record->body->GetLocalCenter());
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
    _centerOfMass = local;
    if (_record == nullptr) return;
    _world->State().MarkMassDirty(*_record);
    _world->Flush();
}

void Rigidbody2D::ResetCenterOfMass() {
    _centerOfMass.reset();
    if (_record == nullptr) return;
    _world->State().MarkMassDirty(*_record);
    _world->Flush();
}

// Moves the inertia from the origin to the centre of mass by the parallel-axis theorem. With 5
// kg·m² about the origin, a mass of 2 and a centre 1 unit away, the result is 5 - 2 × 1 = 3.
float Rigidbody2D::Inertia() const {
    if (_record == nullptr) return 0.0f;
    _world->Flush();
    const b2Body& body = *_record->body;
    // Box2D answers about the body's origin.
    return body.GetInertia() - body.GetMass() * b2Dot(body.GetLocalCenter(), body.GetLocalCenter());
}

void Rigidbody2D::ApplyMassData() {
    b2Body& body = *_record->body;
    // Starting again from what the shapes give keeps repeated calls from compounding an earlier
    // override.
    body.ResetMassData();
    if (body.GetType() == b2_dynamicBody && (_mass || _centerOfMass)) {
        b2MassData data;
        body.GetMassData(&data);  // inertia about the origin
        const float centroidal = data.I - data.mass * b2Dot(data.center, data.center);
        const float mass = _mass.value_or(data.mass);
        // Inertia grows in step with mass: shapes giving 2 kg and a centroidal inertia of 3, with
        // _mass at 4, yield a ratio of 2 and an inertia of 6. The test avoids dividing by a zero
        // mass.
        const float ratio = data.mass > 0.0f ? mass / data.mass : 0.0f;
        const float inertia = centroidal * ratio;  // every density scaled alike
        data.mass = mass;
        if (_centerOfMass) data.center = ToB2(*_centerOfMass);
        // The centre may just have been replaced, so the shift back to the origin uses the new
        // one. Continuing the example, a centre 0.5 units away adds 4 × 0.25 = 1, and data.I
        // becomes 7.
        const float offset = mass * b2Dot(data.center, data.center);
        data.I = inertia + offset;
        // Box2D takes the inertia about the origin back apart and requires a positive remainder.
        if (!(inertia > 0.0f) || !(data.I - offset > 0.0f)) data.I = 0.0f;
        body.SetMassData(&data);
    }
    // Runs with or without an override, because the shapes alone may have changed the mass that
    // joint springs depend on.
    _world->State().OnMassChanged(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    return _record != nullptr ? FromB2(_record->body->GetLinearVelocity()) : Vector2{};
}

// No field keeps the velocity, so a value set while there is no body is dropped.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (_record != nullptr) _record->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return _record != nullptr ? _record->body->GetAngularVelocity() * kRadiansToDegrees : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_record != nullptr) _record->body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (_record != nullptr) _record->body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (_record != nullptr) _record->body->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_record != nullptr) _record->body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    _linearDamping = std::max(0.0f, damping);  // Box2D refuses negative damping
    if (_record != nullptr) _record->body->SetLinearDamping(_linearDamping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = std::max(0.0f, damping);
    if (_record != nullptr) _record->body->SetAngularDamping(_angularDamping);
}

bool Rigidbody2D::IsAwake() const { return _record != nullptr && _record->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_record != nullptr) _record->body->SetAwake(true);
}

Vector2 Rigidbody2D::Position() const {
    return _record != nullptr ? FromB2(_record->body->GetPosition()) : GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    return _record != nullptr ? _record->body->GetAngle() * kRadiansToDegrees : GetTransform().Rotation();
}

}  // namespace platform
