#pragma once

namespace rr::layers {

inline constexpr int kDefault = 0;  ///< ground, car bodies and wheels
inline constexpr int kCarCap = 8;   ///< the roof trigger of a car: it only cares about the ground
inline constexpr int kPickups = 9;  ///< coins and fuel canisters

/// Keeps the roof trigger and the pickups apart, and the pickups from each other, in the running
/// engine's physics world (a coin brushing the roof must not start the roof watch).
void ConfigureCollisionLayers();

}  // namespace rr::layers
