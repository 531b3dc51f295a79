#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/serial/json.h"

namespace rr {
class CarController;
}

namespace rr::testing {

// A car template with round numbers for the drive tests, "TestCar", two axles (rear first):
//   engines      MaxTorque 100 / 150 / 200, MaxWheelRPM 300 / 400 / 500, reverse 60, 2 units per second
//   transmission 0: TorqueMultiplier 2, distribution [1, 0] (rear drive); 1: 1, [0.5, 0.5]; 2: 1, [1]
//   suspension   four variants: frequency 4 / 5 / 6 / 7 Hz, damping 0.4 .. 0.7, AnchorY -0.5 .. -0.65
//   wheels       0: torque factor 1.5, radius 0.35, friction 0.9, bounciness 0.1; 1: 1.0, radius 0.4
//   brakes       BreakTorque 77;   fuel tanks 10 and 20;   reverse threshold 1 unit per second
// So stock gas drives the rear axle at -1800 degrees per second with 100 × 2 × 1 × 1.5 = 300 N·m.
platform::Json TestCarJson();

/// Writes the template (after `edit`, when given) as <folder>/TestCar.json, loads it with the car
/// template loader, builds it in the active scene at `position` (SetPosition) and returns its
/// controller; nullptr when it does not load.
CarController* InstantiateTestCar(const std::filesystem::path& folder, platform::Vector3 position,
                                  const std::function<void(platform::Json&)>& edit = {});

}  // namespace rr::testing
