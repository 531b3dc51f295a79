/*
 * Plays one level without a player and measures how it went. RunHeadlessLevel boots the services,
 * looks up the car, level and upgrades, loads the level scene, then ticks the engine while
 * PedalAutopilot presses the pedals and RunInstrument samples the car, and at the end settles the
 * coins and fills the report. Upgrades and the selection are set before the scene loads, and
 * measuring starts only once play has begun. A failure before that point leaves through Failed.
 */
#include "app/level_run.h"

#include <chrono>
#include <cmath>

#include "app/game_scenes.h"
#include "app/run_instrument.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/physics_world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/serial/json.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "session/ghost_recorder.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "vehicle/car_controller.h"

namespace rr {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kLoadTimeLimit = 30.0f;  // real seconds a scene load may take

// Keeps three decimals: 12.34567 becomes 12.346.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

// Works on a copy of the report, so the level and car ids filled in so far stay in the error
// report.
RunReport Failed(RunReport report, std::string error, Clock::time_point began) {
    platform::Log::Error(error);
    report.result = "Error";
    report.error = std::move(error);
    report.wall_seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return report;
}

// Ticks until the predicate holds; false when the engine quits or the real-time limit passes.
bool TickUntil(platform::Engine& engine, const std::function<bool()>& done, float realSeconds,
               std::uint64_t* frames) {
    const double until = platform::Time::RealTimeSinceStart() + realSeconds;
    // The predicate is tested before the first tick and again after each one, so a condition that
    // already holds costs no frame. The run's per-frame sampling sits inside its predicate and
    // relies on this.
    while (!done()) {
        if (engine.QuitRequested() || platform::Time::RealTimeSinceStart() > until) return false;
        engine.Tick();
        if (frames != nullptr) ++*frames;
    }
    return true;
}

// The stored best distance of the level goes up to this distance, never down.
void RecordBestDistance(const LevelInfo& level, int distance) {
    // A level without a progress entry is left alone.
    if (LevelProgress* progress = InventoryService::Instance().GetLevelProgress(level.Id);
        progress != nullptr && progress->ReachedDistance < distance) {
        progress->ReachedDistance = distance;
    }
}

}  // namespace

RunReport RunHeadlessLevel(platform::Engine& engine, const std::string& levelId, const std::string& carId,
                           const std::vector<PedalPhase>& input, float maxSeconds,
                           const std::function<void(double gameSeconds)>& eachFrame,
                           const RunSetup& setup) {
    const Clock::time_point began = Clock::now();
    RunReport report;
    report.level = levelId;
    report.car = carId;

    platform::SceneManager& scenes = engine.Scenes();
    // The services scene stands as the sign that the game's content is registered, so an engine
    // that already has it is not registered twice.
    if (!scenes.IsRegistered(scenes::kServices)) RegisterGameContent(engine);
    // A later run on the same engine finds the inventory service in place and goes on with it
    // instead of loading a second one.
    if (engine.FindObjectOfType<InventoryService>() == nullptr) {
        scenes.LoadSceneNow(scenes::kServices, platform::LoadSceneMode::Additive);
        engine.Tick();
    }

    // Interpolation is only switched off here; a run that wants it takes the physics world's
    // setting as it is.
    if (!setup.interpolate) platform::PhysicsWorld::Current().SetInterpolationEnabled(false);
    const CarsSettings* cars = CarsSettings::Instance();
    const LevelSettings* levels = LevelSettings::Instance();
    // A missing catalogue gives a null here too, so it ends in the same message as an unknown id.
    const CarInfo* car = cars != nullptr ? cars->GetCarInfoById(carId) : nullptr;
    const LevelInfo* level = levels != nullptr ? levels->GetLevelInfoById(levelId) : nullptr;
    if (car == nullptr) return Failed(report, "No car '" + carId + "' in the catalogue", began);
    if (level == nullptr) return Failed(report, "No level '" + levelId + "' in the catalogue", began);
    std::string upgradeError;
    // The upgrade text is resolved before anything is installed, so a bad one ends the run before
    // InstallRunUpgrades is reached.
    const auto steps = ResolveRunUpgrades(setup.upgrades, *car, upgradeError);
    if (!steps) return Failed(report, "--upgrades: " + upgradeError, began);
    InstallRunUpgrades(*car, *steps);
    GameplayContext::Instance().SetSelectedCar(car);
    GameplayContext::Instance().SetSelectedLevel(level);

    // The session of the new scene starts when the scene is activated, before the loaded notice.
    bool levelLoaded = false;
    // Subscribed before LoadLevel so that the notice cannot be missed. The callback refers to
    // locals of this function, so it is unsubscribed as soon as the wait ends, whether or not the
    // level started.
    const platform::SubscriptionId loadedId = scenes.OnSceneLoaded.Subscribe(
        [&levelLoaded, &level](platform::Scene& scene, platform::LoadSceneMode) {
            if (scene.Name() == level->SceneName) levelLoaded = true;
        });
    SceneLoader::Instance().LoadLevel(level->SceneName, false);
    // State is static and can still read Play from an earlier session, so the load notice and a
    // present controller are required as well.
    const auto sessionStarted = [&] {
        return levelLoaded && engine.FindObjectOfType<GameplayController>() != nullptr &&
               GameplayController::State == GameplayState::Play;
    };
    const bool started = TickUntil(engine, sessionStarted, kLoadTimeLimit, nullptr);
    scenes.OnSceneLoaded.Unsubscribe(loadedId);
    if (!started) return Failed(report, "The level scene '" + level->SceneName + "' did not start", began);
    // Created once play has begun, because its script clock starts at its own first frame; phases
    // and seed are set before the next tick runs it.
    auto& autopilot = engine.CreateObject("PedalAutopilot").AddComponent<PedalAutopilot>();
    autopilot.phases = input;
    autopilot.seed = setup.seed;

    const double startedAt = platform::Time::ScaledTime();
    RunInstrument instrument;
    const GameplayController* playing = engine.FindObjectOfType<GameplayController>();
    // The controller's scene can be unloaded during the ticks below, which would leave playing
    // dangling. The token tells whether its object still exists.
    const std::weak_ptr<void> playingLifetime = playing->GetGameObject().LifetimeToken();
    if (playing->Car() != nullptr) instrument.Watch(*playing->Car());
    const auto finished = [&] {
        const CarController* car = playingLifetime.expired() ? nullptr : playing->Car();
        // The first call comes before any tick of the run, when DeltaTime still belongs to the
        // loading phase, so it takes no sample. eachFrame does run on that call, with 0 game
        // seconds.
        if (report.frames > 0 && car != nullptr) instrument.Sample(*car, platform::Time::DeltaTime());
        if (eachFrame) eachFrame(platform::Time::ScaledTime() - startedAt);
        return GameplayController::LastResult().has_value() ||
               platform::Time::ScaledTime() - startedAt >= static_cast<double>(maxSeconds);
    };
    // With maxSeconds at 600 this allows 600 * 10 + 60 = 6060 real seconds; the fixed part leaves
    // room for very short runs.
    const double realLimit = static_cast<double>(maxSeconds) * 10.0 + 60.0;  // a frozen game still ends
    // The return value is not needed: if the engine quits or the real-time limit passes, there is
    // no game result and the run is treated as a Timeout below.
    TickUntil(engine, finished, static_cast<float>(realLimit), &report.frames);

    // Looked up afresh, since the controller from the start may be gone by now; without one,
    // distance and coins are reported as 0.
    const GameplayController* session = engine.FindObjectOfType<GameplayController>();
    const CarController* driven = session != nullptr ? session->Car() : nullptr;
    report.distance = driven != nullptr ? driven->Distance() : 0;
    report.coins = session != nullptr ? session->Coins() : 0;
    if (const std::optional<GameResult> result = GameplayController::LastResult()) {
        report.result = std::string(ToString(*result));  // the result window has paid and recorded it
    } else {
        // Left as from the pause window: paid, and no longer played (so it cannot end and pay again).
        report.result = "Timeout";
        RecordBestDistance(*level, report.distance);
        InventoryService::Instance().GiveCurrency("Coin", report.coins);
        GameplayController::State = GameplayState::Menu;
    }
    if (const auto* ghost = engine.FindObjectOfType<GhostRecorder>()) {
        report.ghost_recorded = ghost->Recorded();
        report.ghost_bytes = ghost->Bytes();
    }
    // Read after the timeout payment, so the figure includes those coins.
    report.balance = InventoryService::Instance().GetCurrencyBalance("Coin");
    report.game_seconds = platform::Time::ScaledTime() - startedAt;
    report.fuel_pickups = instrument.FuelPickups();
    report.coin_pickups = instrument.CoinPickups();
    report.max_speed_kmh = instrument.MaxSpeedKmh();
    report.airtime_seconds = instrument.AirtimeSeconds();
    report.flips = instrument.Flips();
    report.wall_seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return report;
}

// Times and speed are rounded to three decimals and counts are written as they are. The error text
// is not among the keys; Failed has already logged it.
std::string ToJson(const RunReport& report) {
    platform::Json json;
    json["level"] = report.level;
    json["car"] = report.car;
    json["result"] = report.result;
    json["distance"] = report.distance;
    json["coins"] = report.coins;
    json["balance"] = report.balance;
    json["game_seconds"] = Rounded(report.game_seconds);
    json["frames"] = report.frames;
    json["wall_seconds"] = Rounded(report.wall_seconds);
    json["fuel_pickups"] = report.fuel_pickups;
    json["coin_pickups"] = report.coin_pickups;
    json["max_speed_kmh"] = Rounded(report.max_speed_kmh);
    json["airtime_seconds"] = Rounded(report.airtime_seconds);
    json["flips"] = report.flips;
    json["ghost_recorded"] = report.ghost_recorded;
    json["ghost_bytes"] = report.ghost_bytes;
    return json.dump();
}

}  // namespace rr
