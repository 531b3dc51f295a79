#pragma once

#include "vehicle/base_upgrade_controller.h"

namespace rr {

// A brake variant.
class BreaksUpgradeController final : public BaseUpgradeController {
public:
    float BreakTorque = 0.0f;  ///< maximum motor torque of every axle while braking, N·m
};

}  // namespace rr
