#pragma once

#include "platform/physics/joint_2d.h"

namespace platform {

// The motor of a wheel joint.
struct JointMotor2D {
    float MotorSpeed = 0.0f;      ///< target spin of the wheel relative to the body, degrees per second, counter-clockwise positive
    float MaxMotorTorque = 0.0f;  ///< most torque the motor may use to reach it, newton-metres
};

// The spring of a wheel joint along its axis.
struct JointSuspension2D {
    float DampingRatio = 0.7f;  ///< fraction of critical damping: 0 oscillates freely, 1 settles without overshoot
    float Frequency = 2.0f;     ///< spring frequency, hertz; 0 is no spring (the wheel slides freely)
    float Angle = 90.0f;        ///< direction of travel in body A's frame, degrees; 90 is along its up axis
};

// A wheel on a sprung axis: the connected body (the wheel) turns freely about its anchor, which
// slides along the suspension axis through this body's anchor, held by a spring; an optional
// motor drives the spin. Translation along the axis is positive when the wheel moves towards
// body A's up side (compression). No travel limit: pair it with a DistanceJoint2D for droop.
class WheelJoint2D final : public Joint2D {
public:
    /// Motor speed and torque; applied at once.
    const JointMotor2D& Motor() const { return _motor; }
    void SetMotor(const JointMotor2D& motor);
    /// The motor drives the wheel; false (free rolling) by default.
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    /// Spring and axis; damping and frequency apply at once, a new angle rebuilds the joint.
    const JointSuspension2D& Suspension() const { return _suspension; }
    void SetSuspension(const JointSuspension2D& suspension);

    /// Spin of the wheel relative to body A, degrees per second (0 while not built).
    float JointSpeed() const;
    /// Offset of the wheel's anchor from body A's anchor along the axis, world units (0 while not built).
    float JointTranslation() const;

private:
    b2Joint* CreateJoint(const detail::JointFrame& frame) override;
    void OnMassChanged() override;
    void ApplySpring();

    JointMotor2D _motor;
    bool _useMotor = false;
    JointSuspension2D _suspension;
};

}  // namespace platform
