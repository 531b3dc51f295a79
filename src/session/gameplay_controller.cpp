/*
 * Carries one run from scene start to payout. OnEnable starts the session once: StartSession
 * settles the level and car, SetUpCar ties the car to the overlay and subscribes to its reports,
 * and after that those reports and the coin event drive everything. Earnings gather in _coins, and
 * the three endings meet in EndRun, which fixes the result and opens the result window. The coins
 * reach the inventory in Restart or Exit, not when the run ends.
 */
#include "session/gameplay_controller.h"

#include <string>

#include "hud/ui_coin_count_controller.h"
#include "hud/ui_distance_controller.h"
#include "hud/ui_fuel_level_controller.h"
#include "hud/ui_pause_window_controller.h"
#include "hud/ui_result_window_controller.h"
#include "hud/ui_reward_controller.h"
#include "hud/ui_tachometer_controller.h"
#include "hud/ui_trip_controller.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "progression/analytics_manager.h"
#include "progression/car_info.h"
#include "progression/inventory_service.h"
#include "progression/level_info.h"
#include "session/coin_controller.h"
#include "session/gameplay_context.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "vehicle/car_controller.h"

namespace rr {

platform::Event<bool> GameplayController::OnGamePaused;
GameplayState GameplayController::State = GameplayState::Menu;
std::optional<GameResult> GameplayController::_lastResult;

namespace {
constexpr float kPauseWindowAnimationTime = 0.25f;  // real seconds
constexpr float kUnitsPerMetre = 0.72f;             // world units per metre shown to the player
}  // namespace

// The timer starts at the full timeout, so a tank that is empty from the first report still gets
// the whole grace time.
GameplayController::GameplayController(const GameplayControllerDef& def)
    : _carInfo(def.CarInfo),
      _levelInfo(def.LevelInfo),
      _carStartPosition(def.CarStartPosition),
      _finishPosition(def.FinishPosition),
      _particlesColor(def.ParticlesColor),
      _targetCamera(def.TargetCamera),
      _uiFuelLevelController(def.FuelLevel),
      _uiTachometerController(def.Tachometer),
      _uiCoinCountController(def.CoinCount),
      _uiDistanceController(def.Distance),
      _uiTripController(def.Trip),
      _uiRewardController(def.Reward),
      _uiPauseWindowController(def.PauseWindow),
      _emptyFuelTimeOut(def.EmptyFuelTimeOut),
      _resultWindow(def.ResultWindow),
      _emptyFuelTimer(def.EmptyFuelTimeOut) {}

// The event is static and outlives the scene. It has to be cleared before StartSession makes the
// new car, or that car's own subscription would be lost too.
void GameplayController::OnCreate() {
    // The cars of earlier scenes no longer listen.
    OnGamePaused.Clear();
    _coinsMultiplier = 2;
}

void GameplayController::OnEnable() {
    // Enabling again must not make a second car, subscribe twice or reset the coins. The flag is
    // set before the start, so a start that gave up is not repeated either.
    if (_sessionStarted) return;
    _sessionStarted = true;
    StartSession();
}

void GameplayController::StartSession() {
    State = GameplayState::Play;
    _lastResult.reset();
    if (GameplayContext::IsInitialized()) {
        // A context without a level (nothing chosen yet) keeps the scene's own level, and selects
        // it: the result window, its Restart and the records all read the level from the context.
        GameplayContext& context = GameplayContext::Instance();
        if (const rr::LevelInfo* selected = context.SelectedLevel()) {
            _levelInfo = selected;
        } else if (_levelInfo != nullptr) {
            context.SetSelectedLevel(_levelInfo);
        }
    } else {
        GameplayContext::Init(_carInfo, _levelInfo);
    }
    if (_levelInfo == nullptr) {
        platform::Log::Error("GameplayController: no level to play");
        return;
    }
    // Cups already won on this level count as reached, so they are not paid again. With bronze and
    // silver held, the first distance report goes straight to the gold check.
    _bronzeCupReached = _levelInfo->IsBronzeReached();
    _silverCupReached = _levelInfo->IsSilverReached();
    _goldCupReached = _levelInfo->IsGoldReached();

    // A context without a car (nothing chosen yet) drives the scene's own car.
    const rr::CarInfo* selected = GameplayContext::Instance().SelectedCar();
    const rr::CarInfo* carInfo = selected != nullptr ? selected : _carInfo;
    SetUpCar(carInfo);
    _coins = 0;
    AnalyticsManager::LogEvent("StartLevel", "LevelName", _levelInfo->Id, "CarName",
                               carInfo != nullptr ? carInfo->Id : std::string());
    _coinPicked = CoinController::OnCoinPicked.Subscribe([this](int value) { OnCoinPicked(value); });
}

void GameplayController::SetUpCar(const rr::CarInfo* carInfo) {
    _carController = carInfo != nullptr ? carInfo->InstantiateCar() : nullptr;
    if (_carController == nullptr) {
        platform::Log::Error("GameplayController: the car of this run could not be made");
        return;
    }
    CarController& car = *_carController;
    car.InitSoundEffects();
    car.SetParticlesColor(_particlesColor);
    car.SetPosition(_carStartPosition);
    car.SetCamera(_targetCamera);

    if (_uiFuelLevelController != nullptr) _uiFuelLevelController->SetCar(car);
    if (_uiTachometerController != nullptr) _uiTachometerController->SetCar(car);
    if (_uiDistanceController != nullptr) _uiDistanceController->SetCar(car);
    if (_uiTripController != nullptr) _uiTripController->SetSettings(car, *_levelInfo);

    car.OnFuelChanged.Subscribe([this](float fuel) { OnFuelChanged(fuel); });
    car.OnDistanceChanged.Subscribe([this](int distance) { OnDistanceChanged(distance); });
    car.OnCarUpsideDown.Subscribe([this] { OnCarUpsideDown(); });
}

void GameplayController::OnDestroy() {
    // The coin event outlives this component and its handler captures this, so the handler has to
    // be removed before the object goes.
    CoinController::OnCoinPicked.Unsubscribe(_coinPicked);
    _coinPicked = 0;
}

void GameplayController::SetCoins(int value) {
    _coins = value;
    if (_uiCoinCountController != nullptr) _uiCoinCountController->SetCoins(value);
}

int GameplayController::ScaledLevelDistance() const {
    // Measures along x and drops the fraction: 100 world units / 0.72 = 138.9, which gives 138.
    return platform::TruncateToInt((_finishPosition.x - _carStartPosition.x) / kUnitsPerMetre);
}

void GameplayController::OnCoinPicked(int value) {
    // A coin of value 5 adds 10. Cup rewards go to SetCoins directly and are not doubled.
    SetCoins(_coins + value * _coinsMultiplier);
}

// With marks at 100, 200 and 300, a report of 250 pays bronze and returns; silver waits for the
// next report of 200 or more, so one report never shows two rewards.
void GameplayController::OnDistanceChanged(int distance) {
    if (_levelInfo == nullptr) return;
    const rr::LevelInfo& level = *_levelInfo;
    // One cup at most per report, in the order bronze, silver, gold.
    if (!_bronzeCupReached) {
        if (distance < level.BronzeCupDistance) return;
        _bronzeCupReached = true;
        if (_uiTripController != nullptr) _uiTripController->BronzeCupReached();
        SetCoins(_coins + level.BronzeCupReward);
        if (_uiRewardController != nullptr) _uiRewardController->ShowBronzeCupReward(level.BronzeCupReward);
        return;
    }
    if (!_silverCupReached) {
        if (distance < level.SilverCupDistance) return;
        _silverCupReached = true;
        if (_uiTripController != nullptr) _uiTripController->SilverCupReached();
        SetCoins(_coins + level.SilverCupReward);
        if (_uiRewardController != nullptr) _uiRewardController->ShowSilverCupReward(level.SilverCupReward);
        return;
    }
    if (distance < level.GoldCupDistance) return;
    // Reaching the gold distance ends the run even when the cup was won before, but then nothing
    // is paid. The reward is added before EndRun so that the result window counts it.
    if (!_goldCupReached) {
        _goldCupReached = true;
        if (_uiTripController != nullptr) _uiTripController->GoldCupReached();
        SetCoins(_coins + level.GoldCupReward);
        if (_uiRewardController != nullptr) _uiRewardController->ShowGoldCupReward(level.GoldCupReward);
    }
    EndRun(GameResult::LevelComplete);
}

// The countdown moves only when the car reports, by one frame's time per report: with a 3 s
// timeout and 0.02 s frames, about 150 empty reports end the run. Fuel above zero restores the
// full timeout.
void GameplayController::OnFuelChanged(float fuel) {
    if (fuel > 0.0f) {
        _emptyFuelTimer = _emptyFuelTimeOut;
        return;
    }
    _emptyFuelTimer -= platform::Time::DeltaTime();
    if (_emptyFuelTimer <= 0.0f) EndRun(GameResult::OutOfFuel);
}

void GameplayController::OnCarUpsideDown() {
    if (State == GameplayState::Finised) return;
    EndRun(GameResult::UpsideDown);
}

void GameplayController::EndRun(GameResult result) {
    // The car reports its distance and then its tank in the same frame: a run that ended on the
    // first report must not end (and pay) a second time on the next.
    if (State == GameplayState::Finised) return;
    // State and result are in place before the window opens, so code run by Show already sees a
    // finished run. GhostRecorder waits for this state before it saves.
    State = GameplayState::Finised;
    _lastResult = result;
    if (_resultWindow != nullptr) {
        _resultWindow->Show(_coins, _carController != nullptr ? _carController->Distance() : 0, result);
    }
}

void GameplayController::Pause() {
    State = GameplayState::Paused;
    OnGamePaused.Raise(true);
    platform::Time::SetTimeScale(0.0f);
    // The time scale is already zero here, so an animation counted in game time would stand still.
    if (_uiPauseWindowController != nullptr) _uiPauseWindowController->Show(this, kPauseWindowAnimationTime);
}

void GameplayController::Continue() {
    State = GameplayState::Play;
    OnGamePaused.Raise(false);
    platform::Time::SetTimeScale(1.0f);
}

void GameplayController::Restart() {
    InventoryService::Instance().GiveCurrency("Coin", _coins);
    // State is left as it is; StartSession sets it to Play in the reloaded scene.
    if (_levelInfo != nullptr) SceneLoader::Instance().LoadLevel(_levelInfo->SceneName, false);
}

void GameplayController::Exit() {
    InventoryService::Instance().GiveCurrency("Coin", _coins);
    // State is static, so without this the garage would still see the state of the run just left.
    State = GameplayState::Menu;
    SceneLoader::Instance().LoadLevel(scenes::kGarageMenu, true);
}

}  // namespace rr
