/*
 * Sets up a headless engine with the game's content for measurements, and offers the helpers that
 * drive it. A caller constructs the engine, boots it to the menu and picks a run from the loaded
 * catalogue. Waiting goes through TickUntil, which ticks the engine until a condition such as the
 * active scene's name or an idle loader holds.
 */
#include "app/bench/bench_engine.h"

#include <chrono>

#include "platform/loop/engine.h"
#include "platform/scenes/scene.h"
#include "platform/scenes/scene_manager.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "platform/platform_systems.h"
#include "platform/render/graphics_device.h"
#include "platform/storage/temporary_directory.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "app/bench/frame_probe.h"
#include "app/game_scenes.h"

namespace rr::bench {

BenchEngine::BenchEngine(const BenchEngineOptions& options) {
    platform::EngineConfig config;
    if (options.dataDirectory.empty()) {
        // Kept in a member because the folder has to outlive the engine that uses it.
        _temporary = std::make_unique<platform::TemporaryDirectory>("ridgerunner-bench");
        config.dataDirectory = _temporary->Path();
    } else {
        config.dataDirectory = options.dataDirectory;
    }
    config.headless = true;
    config.fixedFrameTime = options.fixedFrameTime;
    config.windowWidth = options.width;
    config.windowHeight = options.height;
    _engine = std::make_unique<platform::Engine>(config);
    // Comes before the device lookup below, which finds the graphics device only once the systems
    // are added, and before the probe, which is meant to sit behind them.
    platform::AddPlatformSystems(*_engine);
    // A headless device draws only frames that are read back unless asked to draw every one.
    if (auto* device = _engine->GetSystem<platform::GraphicsDevice>()) device->SetDrawEveryFrame(options.render);
    if (options.probe) _probe = &FrameProbe::AddTo(*_engine);
    RegisterGameContent(*_engine);
}

BenchEngine::~BenchEngine() {
    // The probe was added to the engine and isn't owned here, so the pointer is dropped before the
    // engine goes.
    _probe = nullptr;
    _engine.reset();  // before its data folder goes
}

// Reads the settings singletons, so it needs an engine whose catalogue is already loaded; a
// missing singleton gives none, just as an empty list does.
std::optional<BenchRun> FirstLevelRun() {
    const LevelSettings* levels = LevelSettings::Instance();
    const CarsSettings* cars = CarsSettings::Instance();
    if (levels == nullptr || cars == nullptr || levels->LevelsInfo.empty() || cars->CarsInfos.empty()) {
        return std::nullopt;
    }
    BenchRun run;
    run.levelId = levels->LevelsInfo.front().Id;
    run.levelScene = levels->LevelsInfo.front().SceneName;
    run.carId = cars->CarsInfos.front().Id;
    std::string error;
    // If the script didn't parse, the phases would stay empty and the error text would be dropped.
    if (const auto gas = ParsePedalScript("gas", error)) run.gas = *gas;
    return run;
}

// The condition is tested before the first tick, so one that already holds costs no frame. The
// limit is wall time even when the engine runs on a fixed frame time, and it is checked between
// ticks, so a single long tick can overrun it.
bool TickUntil(platform::Engine& engine, const std::function<bool()>& done) {
    constexpr double kStepLimit = 30.0;  // wall seconds any one stage may take
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepLimit);
    while (!done()) {
        if (engine.QuitRequested() || std::chrono::steady_clock::now() > until) return false;
        engine.Tick();
    }
    return true;
}

bool ActiveSceneIs(platform::Engine& engine, const std::string& name) {
    return engine.Scenes().ActiveScene().Name() == name;
}

// The instance is asked for only after HasInstance has confirmed there is one.
bool LoaderIdle() { return SceneLoader::HasInstance() && !SceneLoader::Instance().InProgress(); }

bool BootToMenu(platform::Engine& engine) {
    engine.Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    // Both conditions are needed: a menu that is already the active scene while the loader still
    // reports work doesn't count as ready.
    return TickUntil(engine, [&] { return ActiveSceneIs(engine, scenes::kLevelMenu) && LoaderIdle(); });
}

std::string RendererDescription(platform::Engine& engine) {
    platform::GraphicsDevice* device = engine.GetSystem<platform::GraphicsDevice>();
    if (device == nullptr || device->Renderer() == nullptr) return "no renderer";
    return device->RendererName() + (device->Accelerated() ? " (accelerated)" : " (software fallback)");
}

}  // namespace rr::bench
