#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/scenes/scene_manager.h"
#include "session/gameplay_controller.h"
#include "app/bench/bench_engine.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/bench/frame_probe.h"
#include "app/bench/process_start.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"

namespace rr::bench {

namespace {
constexpr double kSplashSeconds = 2.0;  // the boot scene's splash time

// A frame did scene work when a load waited as it began, or when a scene was activated in the
// frame before it (its objects start in this one). The rest only waited: the splash, the fades.
bool DidSceneWork(const std::vector<FrameSample>& samples, std::size_t i) {
    return samples[i].loadPending || (i > 0 && !samples[i - 1].loadedScene.empty());
}

// The level's own load: its preload and build frames after the loader scene came up, and the frame
// in which its objects start.
std::optional<double> LevelLoadMilliseconds(const std::vector<FrameSample>& samples, const std::string& loader,
                                            const std::string& level) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].loadedScene == loader) from = i + 1;
    }
    double total = 0.0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (DidSceneWork(samples, i)) total += samples[i].milliseconds;
        if (i > 0 && samples[i - 1].loadedScene == level) return total;
    }
    return std::nullopt;
}
}  // namespace

void MeasureStartUp(const BenchPlan& /*plan*/, BenchReport& report) {
    // As the application starts: the same systems and content, the boot scene, then the real clock
    // (so the splash and the fades last what they last for a player).
    BenchEngineOptions options;
    options.fixedFrameTime = std::nullopt;
    const double beforeEngine = MillisecondsSinceProcessStart();
    BenchEngine bench(options);
    platform::Engine& engine = bench.Engine();
    FrameProbe& probe = *bench.Probe();
    const double engineReady = MillisecondsSinceProcessStart();
    engine.Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    const double bootBuilt = MillisecondsSinceProcessStart();
    engine.Tick();  // drawn and finished by the probe
    const double firstFrame = MillisecondsSinceProcessStart();
    report.Set("first_frame_ms", firstFrame);
    report.AddNote("renderer: " + RendererDescription(engine));
    char split[200];
    std::snprintf(split, sizeof split,
                  "first frame: %.0f ms to the engine, %.0f ms engine and systems, %.0f ms boot scene, %.0f ms first tick",
                  beforeEngine, engineReady - beforeEngine, bootBuilt - engineReady, firstFrame - bootBuilt);
    report.AddNote(split);

    // The start scenes load behind the splash. Once it has stayed its time and one fade has covered
    // it, the menu should be there at once: what the player waits after the fade is the frame that
    // activates the menu and the frame its objects start and first draw in.
    if (!TickUntil(engine, [&] { return ActiveSceneIs(engine, scenes::kLevelMenu); })) {
        report.AddNote("start-up: the first menu did not come up");
        return;
    }
    engine.Tick();
    const std::vector<FrameSample>& samples = probe.Samples();
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (samples[i].loadedScene == scenes::kLevelMenu) {
            report.Set("menu_after_splash_ms", samples[i].milliseconds + samples[i + 1].milliseconds);
        }
    }
    if (!TickUntil(engine, [&] { return LoaderIdle(); })) {
        report.AddNote("start-up: the first menu did not take input");
        return;
    }
    const double readyAt = MillisecondsSinceProcessStart();
    const double fades = 2.0 * SceneLoader::Instance().TransitionTime();
    const double waited = 1000.0 * (kSplashSeconds + fades);
    report.Set("menu_ready_ms", readyAt - waited);
    char note[200];
    std::snprintf(note, sizeof note,
                  "first menu took input %.0f ms after the process started; the splash and its two fades take %.0f ms",
                  readyAt, waited);
    report.AddNote(note);

    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("level load: the catalogue has no level or no car");
        return;
    }
    probe.ClearSamples();
    const double garageTapped = MillisecondsSinceProcessStart();
    SceneLoader::Instance().LoadLevel(scenes::kGarageMenu, false);  // as the level menu does
    if (!TickUntil(engine, [&] { return ActiveSceneIs(engine, scenes::kGarageMenu) && LoaderIdle(); })) {
        report.AddNote("level load: the garage did not come up");
        return;
    }
    report.Set("garage_open_ms", MillisecondsSinceProcessStart() - garageTapped);
    probe.ClearSamples();
    const double levelTapped = MillisecondsSinceProcessStart();
    SceneLoader::Instance().LoadLevel(run->levelScene, true);  // as the garage's start button does
    const bool started = TickUntil(engine, [&] {
        return engine.FindObjectOfType<GameplayController>() != nullptr &&
               GameplayController::State == GameplayState::Play && LoaderIdle();
    });
    if (!started) {
        report.AddNote("level load: the level '" + run->levelScene + "' did not start");
        return;
    }
    report.Set("level_open_ms", MillisecondsSinceProcessStart() - levelTapped);
    report.Set("level_load_ms", LevelLoadMilliseconds(probe.Samples(), scenes::kLoader, run->levelScene));
}

}  // namespace rr::bench

namespace rr::bench {

namespace {
// One menu → garage → level → menu cycle, as a player goes round; the milliseconds of the frames
// that did scene work (the fades' waiting frames left out). None when a scene did not come up.
std::optional<double> SceneCycleMilliseconds(platform::Engine& engine, FrameProbe& probe, const BenchRun& run) {
    probe.ClearSamples();
    const auto go = [&](const std::string& scene, bool withLoader, const std::function<bool()>& ready) {
        SceneLoader::Instance().LoadLevel(scene, withLoader);
        return TickUntil(engine, [&] { return ActiveSceneIs(engine, scene) && LoaderIdle() && ready(); });
    };
    const auto always = [] { return true; };
    const bool done = go(scenes::kGarageMenu, false, always) &&
                      go(run.levelScene, true, [&] { return GameplayController::State == GameplayState::Play; }) &&
                      go(scenes::kLevelMenu, false, always);
    if (!done) return std::nullopt;
    double total = 0.0;
    const std::vector<FrameSample>& samples = probe.Samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (DidSceneWork(samples, i)) total += samples[i].milliseconds;
    }
    return total;
}
}  // namespace

void MeasureSceneChanges(const BenchPlan& plan, BenchReport& report) {
    // Fixed frames without drawing: what is timed is the scenes' own work, which must not grow with
    // the number of scenes a session has been through.
    BenchEngineOptions options;
    options.render = false;
    BenchEngine bench(options);
    platform::Engine& engine = bench.Engine();
    engine.Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run || !TickUntil(engine, [&] { return ActiveSceneIs(engine, scenes::kLevelMenu) && LoaderIdle(); })) {
        report.AddNote("scene changes: the first menu did not come up");
        return;
    }
    const int cycles = plan.quick ? 2 : 50;
    std::optional<double> first;
    std::optional<double> last;
    for (int i = 0; i < cycles; ++i) {
        const std::optional<double> ms = SceneCycleMilliseconds(engine, *bench.Probe(), *run);
        if (!ms) {
            report.AddNote("scene changes: cycle " + std::to_string(i + 1) + " did not complete");
            return;
        }
        if (i == 0) first = ms;
        last = ms;
    }
    report.Set("scene_change_ms", first);
    report.Set("scene_change_ms_after_50", last);
    char note[200];
    std::snprintf(note, sizeof note,
                  "scene changes: menu, garage, level, menu: %.1f ms in cycle 1, %.1f ms in cycle %d; %zu components registered",
                  *first, *last, cycles, engine.ComponentRegistrySize());
    report.AddNote(note);
}

}  // namespace rr::bench
