#pragma once

namespace rr {

// Whether a car is open (bought or free). Stored as its number.
enum class CarState : int { Closed = 0, Opened = 1 };

// Whether a level is open (bought or free). Stored as its number.
enum class LevelState : int { Closed = 0, Opened = 1 };

// Ownership of an upgrade step. Opened and Installed both count as owned; buying sets Opened, and a
// stored Installed stays as it is.
enum class UpgradeState : int { Closed = 0, Opened = 1, Installed = 2 };

}  // namespace rr
