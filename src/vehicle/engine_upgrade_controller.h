#pragma once

#include "vehicle/base_upgrade_controller.h"

namespace rr {

// An engine variant: how hard and how fast it turns the driven wheels, and what it burns.
class EngineUpgradeController final : public BaseUpgradeController {
public:
    float MaxTorque = 0.0f;           ///< base of the maximum motor torque of the driven axles, N·m
    float MaxWheelRPM = 0.0f;         ///< forward top speed of a driven wheel, revolutions per minute
    float ReverseMaxWheelRPM = 0.0f;  ///< reverse top speed of a driven wheel, revolutions per minute
    float FuelConsumption = 1.0f;     ///< fuel units burned per second of play

    /// The forward top wheel speed as a motor speed, degrees per second (negative: clockwise).
    float AngleMaxSpeedForward() const { return MaxWheelRPM / 60.0f * -360.0f; }
    /// The reverse top wheel speed as a motor speed, degrees per second (positive).
    float AngleMaxSpeedReverse() const { return ReverseMaxWheelRPM / 60.0f * 360.0f; }
};

}  // namespace rr
