#pragma once

#include <string_view>

namespace rr {

// Whether a run is going on; shared by everything that takes part in a run.
enum class GameplayState : int {
    Menu = 0,     ///< no run (garage, menus); the value at application start
    Play = 1,     ///< the run is going on: input, driving, fuel, distance and pickups are live
    Paused = 2,   ///< the run is paused; the game clock stands still
    Finised = 3,  ///< the run has ended and its result is shown
};

// Why a run ended.
enum class GameResult : int {
    OutOfFuel = 0,      ///< the tank stayed empty for the empty-tank timeout
    LevelComplete = 1,  ///< the gold-cup distance was reached
    UpsideDown = 2,     ///< the car lay on its roof
};

/// The name of a result as the analytics events carry it ("OutOfFuel", "LevelComplete", "UpsideDown").
constexpr std::string_view ToString(GameResult result) {
    switch (result) {
        case GameResult::OutOfFuel: return "OutOfFuel";
        case GameResult::LevelComplete: return "LevelComplete";
        case GameResult::UpsideDown: return "UpsideDown";
    }
    return "Unknown";
}

}  // namespace rr
