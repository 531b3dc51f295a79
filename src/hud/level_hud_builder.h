#pragma once

namespace platform {
class Scene;
}

namespace rr {

class PedalController;
class UIActionButton;
class UICoinCountController;
class UIControlsHintController;
class UIDistanceController;
class UIFuelLevelController;
class UIPauseWindowController;
class UIResultWindowController;
class UIRewardController;
class UITachometerController;
class UITripController;

// The in-level overlay BuildLevelHud made, for the level session to wire up. Every pointer is set.
struct LevelHud {
    UIFuelLevelController* FuelLevel = nullptr;
    UITachometerController* Tachometer = nullptr;
    UICoinCountController* CoinCount = nullptr;
    UIDistanceController* Distance = nullptr;
    UITripController* Trip = nullptr;
    UIRewardController* Reward = nullptr;
    UIActionButton* PauseButton = nullptr;  ///< its action is the session's to bind
    PedalController* GasPedal = nullptr;
    PedalController* BrakePedal = nullptr;
    UIControlsHintController* ControlsHint = nullptr;  ///< hides itself unless this is the first run
    UIPauseWindowController* PauseWindow = nullptr;    ///< hidden until the game pauses
    UIResultWindowController* ResultWindow = nullptr;  ///< hidden until the run ends
};

inline constexpr int kHudSortingOrder = 10;
inline constexpr int kPauseWindowSortingOrder = 20;
inline constexpr int kResultWindowSortingOrder = 30;

/// Builds the overlay of a level in the scene: the fuel gauge (top left), the coin counter and the
/// distance (top centre), the trip strip under them, the pause button (top right), the tachometer
/// (bottom centre) between the brake (left) and gas (right) pedals, the cup reward labels, the
/// first-run controls hint, and the
/// hidden pause and result windows on canvases of their own.
LevelHud BuildLevelHud(platform::Scene& scene);

}  // namespace rr
