#pragma once

#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace rr {

class CoinController;
class FuelTankController;

inline constexpr float kCoinRadius = 0.3f;                         ///< trigger radius, world units
// Taller than the can: a car that passes a little above it on a bump or over it on tall wheels
// still takes it, as a player expects who drove through it.
inline constexpr platform::Vector2 kFuelCanisterSize{0.8f, 2.4f};  ///< trigger size, world units
inline constexpr int kPickupSortingOrder = 10;                     ///< in front of the ground

/// A coin of this value as a child of parent at a local position: its picture
/// "Sprites/Pickups/coin_<value>", a trigger circle and the pick sound "Sounds/coin".
CoinController& BuildCoin(platform::GameObject& parent, platform::Vector2 localPosition, int value);

/// A fuel canister as a child of parent at a local position: picture "Sprites/Pickups/fuel", a
/// trigger box and the pick sound "Sounds/fuel".
FuelTankController& BuildFuelCanister(platform::GameObject& parent, platform::Vector2 localPosition);

}  // namespace rr
