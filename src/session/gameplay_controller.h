#pragma once

#include <optional>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "session/gameplay_state.h"

namespace rr {

class CameraController;
class CarController;
class UICoinCountController;
class UIDistanceController;
class UIFuelLevelController;
class UIPauseWindowController;
class UIResultWindowController;
class UIRewardController;
class UITachometerController;
class UITripController;
struct CarInfo;
struct LevelInfo;

// What a level scene sets on its session: the fallback selection, the level's marks and colours,
// the follow camera and the overlay. Every pointer may be nullptr (that part is then left out).
struct GameplayControllerDef {
    const rr::CarInfo* CarInfo = nullptr;      ///< the car when the scene starts without a selection
    const rr::LevelInfo* LevelInfo = nullptr;  ///< the level; replaced by the selection at start
    platform::Vector3 CarStartPosition;        ///< where the car is placed, world units
    platform::Vector3 FinishPosition;          ///< the finish marker, world units (ScaledLevelDistance only)
    platform::Color ParticlesColor;            ///< the wheel dust on this level's ground
    CameraController* TargetCamera = nullptr;  ///< the follow camera
    UIFuelLevelController* FuelLevel = nullptr;
    UITachometerController* Tachometer = nullptr;
    UICoinCountController* CoinCount = nullptr;
    UIDistanceController* Distance = nullptr;
    UITripController* Trip = nullptr;
    UIRewardController* Reward = nullptr;
    UIPauseWindowController* PauseWindow = nullptr;
    float EmptyFuelTimeOut = 3.0f;  ///< seconds of play with an empty tank before the run ends
    UIResultWindowController* ResultWindow = nullptr;
};

// Runs one level session: one run of one car on one level. When the scene starts it makes the
// selected car, places it, gives it the camera and the overlay; then it doubles the coins picked
// up, pays each cup once as the distance passes its mark (bronze, silver, gold), and ends the run
// when the tank has stayed empty for _emptyFuelTimeOut seconds, when the car lies on its roof, or
// at the gold-cup distance. It pauses, resumes and leaves the level (paying the run's coins).
//
// The only writer of the session state State and the only raiser of OnGamePaused; both belong to
// the application and keep their values across scene loads.
class GameplayController final : public platform::Component {
public:
    GameplayController() = default;
    explicit GameplayController(const GameplayControllerDef& def);

    /// Raised with true when the game pauses and with false when it resumes.
    static platform::Event<bool> OnGamePaused;
    /// The session state; Menu at application start. Kept across scene loads.
    static GameplayState State;

    /// How the latest run of the app ended; none while it goes on (or before any run).
    static std::optional<GameResult> LastResult() { return _lastResult; }

    /// Coins earned in this run; writing also rolls the coin counter to the new total.
    int Coins() const { return _coins; }
    void SetCoins(int value);
    /// The level's length in metres, from the car's start to the finish marker.
    int ScaledLevelDistance() const;

    /// Freezes the game and opens the pause window (the overlay's pause control).
    void Pause();
    /// Resumes the game (the pause window).
    void Continue();
    /// Pays the run's coins and loads the level again, without the loader scene.
    void Restart();
    /// Pays the run's coins and goes to the garage with the loader scene.
    void Exit();

    /// The car of this run, or nullptr before the start (or when it could not be made).
    CarController* Car() const { return _carController; }
    /// The level being played, or nullptr.
    const rr::LevelInfo* Level() const { return _levelInfo; }
    bool IsBronzeCupReached() const { return _bronzeCupReached; }
    bool IsSilverCupReached() const { return _silverCupReached; }
    bool IsGoldCupReached() const { return _goldCupReached; }
    /// Seconds left before the empty tank ends the run.
    float EmptyFuelTimer() const { return _emptyFuelTimer; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void StartSession();
    void SetUpCar(const rr::CarInfo* carInfo);
    void OnCoinPicked(int value);
    void OnDistanceChanged(int distance);
    void OnFuelChanged(float fuel);
    void OnCarUpsideDown();
    void EndRun(GameResult result);

    static std::optional<GameResult> _lastResult;

    float _fuel = 0.0f;     // kept with the scene; nothing reads it
    float _maxFuel = 0.0f;  // kept with the scene; nothing reads it
    int _coins = 0;
    bool _bronzeCupReached = false;
    bool _silverCupReached = false;
    bool _goldCupReached = false;
    const rr::CarInfo* _carInfo = nullptr;
    const rr::LevelInfo* _levelInfo = nullptr;
    platform::Vector3 _carStartPosition;
    platform::Vector3 _finishPosition;
    platform::Color _particlesColor;
    CameraController* _targetCamera = nullptr;
    UIFuelLevelController* _uiFuelLevelController = nullptr;
    UITachometerController* _uiTachometerController = nullptr;
    UICoinCountController* _uiCoinCountController = nullptr;
    UIDistanceController* _uiDistanceController = nullptr;
    UITripController* _uiTripController = nullptr;
    UIRewardController* _uiRewardController = nullptr;
    UIPauseWindowController* _uiPauseWindowController = nullptr;
    float _emptyFuelTimeOut = 3.0f;  // seconds
    UIResultWindowController* _resultWindow = nullptr;
    float _emptyFuelTimer = 3.0f;  // seconds
    int _coinsMultiplier = 2;
    CarController* _carController = nullptr;

    bool _sessionStarted = false;
    platform::SubscriptionId _coinPicked = 0;
};

}  // namespace rr
