#pragma once

#include <functional>

namespace platform {
class GameObject;
}

namespace rr {

inline constexpr float kPickupRise = 1.0f;          ///< how far a picked pickup floats up, world units
inline constexpr float kPickupFadeDuration = 0.5f;  ///< how long it floats and fades, game seconds

/// The leaving animation of a picked coin or canister, on game time: its object moves up by
/// kPickupRise while its sprite fades to transparent, both over kPickupFadeDuration; onRisen runs
/// when the upward move ends (not when the object is destroyed before).
void StartPickupFade(platform::GameObject& pickup, std::function<void()> onRisen);

}  // namespace rr
