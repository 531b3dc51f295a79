/*
 * Starts a level's progress record, with its lock state taken from the price.
 */
#include "progression/level_progress.h"

#include "progression/level_info.h"

namespace rr {

LevelProgress::LevelProgress(const LevelInfo& levelInfo)
    : Id(levelInfo.Id), State(levelInfo.Price <= 0 ? LevelState::Opened : LevelState::Closed) {}

}  // namespace rr
