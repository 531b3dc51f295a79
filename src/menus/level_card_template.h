#pragma once

#include "platform/loop/engine.h"

namespace rr {

/// The recipe of one level card (560 × 420 canvas units, the frame's size; the best distance and the
/// cups hang below it): frame, locked frame, icon window, title band, price with its lock, best
/// distance and the three cup slots, with a UILevelView on the root object "LevelCard".
platform::ObjectTemplate LevelCardTemplate();

}  // namespace rr
