/*
 * Looks up an axle's torque share, giving 0 for negative indices as well as those past the end.
 */
#include "vehicle/transmission_upgrade_controller.h"

namespace rr {

float TransmissionUpgradeController::GetRatioByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= TorqueDistribution.size()) return 0.0f;
    return TorqueDistribution[static_cast<std::size_t>(index)];
}

}  // namespace rr
