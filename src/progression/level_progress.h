#pragma once

#include <string>

#include "progression/inventory_states.h"

namespace rr {

struct LevelInfo;

// The player's progress on one level.
struct LevelProgress {
    LevelProgress() = default;
    /// Open when the level's price is 0 or less, else closed; nothing driven yet.
    explicit LevelProgress(const LevelInfo& levelInfo);

    std::string Id;                         ///< level id (LevelInfo::Id)
    LevelState State = LevelState::Closed;  ///< whether the level is open
    int ReachedDistance = 0;                ///< best distance driven here, in the metres shown to the player
};

}  // namespace rr
