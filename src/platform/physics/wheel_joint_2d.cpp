/*
 * Turns motor and suspension values into a Box2D wheel joint and keeps it in step with later
 * changes. CreateJoint reads the stored values, so the setters also work before a joint exists.
 * Afterwards, motor and spring changes go straight into the live joint, while a new axis angle has
 * it rebuilt.
 */
#include "platform/physics/wheel_joint_2d.h"

#include <cmath>

#include "platform/physics/detail/world_state.h"

namespace platform {

namespace {
// The cast is unchecked and relies on CreateJoint below making nothing but wheel joints.
b2WheelJoint* AsWheel(b2Joint* joint) { return static_cast<b2WheelJoint*>(joint); }
}  // namespace

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    _motor = motor;
    if (_joint == nullptr) return;
    AsWheel(_joint)->SetMotorSpeed(motor.MotorSpeed * kDegreesToRadians);
    AsWheel(_joint)->SetMaxMotorTorque(motor.MaxMotorTorque);
}

void WheelJoint2D::SetUseMotor(bool use) {
    _useMotor = use;
    if (_joint != nullptr) AsWheel(_joint)->EnableMotor(use);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    const bool newAxis = suspension.Angle != _suspension.Angle;
    _suspension = suspension;
    // A rebuild reads frequency and damping as well, so this branch need not push the spring.
    if (newAxis) {
        MarkDirty();
    } else {
        ApplySpring();
    }
}

float WheelJoint2D::JointSpeed() const {
    // Flushing may build or replace _joint, so it has to come before the null test.
    FlushWorld();
    return _joint != nullptr ? AsWheel(_joint)->GetJointAngularSpeed() * kRadiansToDegrees : 0.0f;
}

float WheelJoint2D::JointTranslation() const {
    FlushWorld();
    return _joint != nullptr ? AsWheel(_joint)->GetJointTranslation() : 0.0f;
}

b2Joint* WheelJoint2D::CreateJoint(const detail::JointFrame& frame) {
    b2WheelJointDef def;
    def.bodyA = frame.bodyA;
    def.bodyB = frame.bodyB;
    def.collideConnected = false;
    def.localAnchorA = frame.localAnchorA;
    def.localAnchorB = frame.localAnchorB;
    const float angle = _suspension.Angle * kDegreesToRadians;
    // A unit vector in body A's frame: 0 degrees gives (1, 0) and 90 gives about (0, 1).
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableLimit = false;
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.MotorSpeed * kDegreesToRadians;
    def.maxMotorTorque = _motor.MaxMotorTorque;
    b2LinearStiffness(def.stiffness, def.damping, _suspension.Frequency, _suspension.DampingRatio, frame.bodyA,
                      frame.bodyB);
    return frame.world->CreateJoint(&def);
}

void WheelJoint2D::OnMassChanged() { ApplySpring(); }

// Stiffness follows from the frequency and both bodies' masses: heavier bodies need a stiffer
// spring to keep the same 2 Hz, hence the call from OnMassChanged.
void WheelJoint2D::ApplySpring() {
    if (_joint == nullptr) return;
    float stiffness = 0.0f;
    float damping = 0.0f;
    b2LinearStiffness(stiffness, damping, _suspension.Frequency, _suspension.DampingRatio, _joint->GetBodyA(),
                      _joint->GetBodyB());
    AsWheel(_joint)->SetStiffness(stiffness);
    AsWheel(_joint)->SetDamping(damping);
}

}  // namespace platform
