#pragma once

#include "platform/services/game_services_client.h"

namespace platform {
class GameObject;
}

namespace rr {

// How long an unlock notice stays, in real seconds (a paused game does not hold it).
inline constexpr float kAchievementToastSeconds = 2.5f;

/// Builds the unlock notice of this achievement on the canvas object root: a small panel with a gold
/// cup, "GameServicesAchievementToast" and the achievement's title, that slides down from the top
/// edge, stays and slides back up; root is destroyed when it has gone. slot stacks notices that
/// overlap in time one below the other (0 is the top one). It lets every touch through.
void ShowAchievementToast(platform::GameObject& root, const platform::AchievementStatus& achievement,
                          int slot);

}  // namespace rr
