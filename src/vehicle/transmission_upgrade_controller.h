#pragma once

#include <vector>

#include "vehicle/base_upgrade_controller.h"

namespace rr {

// A transmission variant: a factor on the engine torque and the share of it each axle gets.
class TransmissionUpgradeController final : public BaseUpgradeController {
public:
    float TorqueMultiplier = 1.0f;              ///< factor on the engine torque
    float CenterOfMassMultiplier = 0.0f;        ///< kept with the template; nothing reads it
    std::vector<float> TorqueDistribution;      ///< torque share per axle, by axle index; 0 leaves it undriven

    /// The share of axle `index`; 0 for an axle beyond the distribution.
    float GetRatioByIndex(int index) const;
};

}  // namespace rr
