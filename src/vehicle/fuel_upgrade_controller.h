#pragma once

#include "vehicle/base_upgrade_controller.h"

namespace rr {

// A fuel-tank variant.
class FuelUpgradeController final : public BaseUpgradeController {
public:
    float Capacity = 40.0f;  ///< tank size in fuel units; also what a full refill restores
};

}  // namespace rr
