/*
 * Carries out one command line and returns the process's exit code. RunApplication finds the
 * assets, sets up the engine with its systems and content, applies the ads options and then
 * follows the first mode that matches: content validation, a level run, a script, a screenshot,
 * plain headless ticking or the normal loop. Benchmarks branch off before this engine is made. In
 * the branches written out here, 0 means success, 1 a failure while running and 2 an option that
 * could not be used.
 */
#include "app/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "ads/ads_remote_settings.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/platform_systems.h"
#include "platform/render/frame_recorder.h"
#include "platform/render/graphics_device.h"
#include "platform/resources/assets_location.h"
#include "shell/apploader.h"
#include "app/bench/bench_runner.h"
#include "app/content_validator.h"
#include "app/game_scenes.h"
#include "app/level_run.h"
#include "app/pedal_script.h"
#include "app/sandbox_scene.h"
#include "shell/scene_names.h"
#include "app/script_runner.h"

namespace rr {

namespace {
platform::EngineConfig MakeConfig(const CommandLine& options, std::filesystem::path assetsRoot) {
    platform::EngineConfig config;
    config.assetsRoot = std::move(assetsRoot);
    config.dataDirectory = options.dataDirectory;
    config.headless = options.headless;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.fullscreen = options.fullscreen;
    // Applies only to a real window whose size was not given on the command line.
    config.rememberWindow = !options.headless && !options.windowGiven;
    // A fixed step makes headless time depend on the number of ticks, not on the machine's speed:
    // 60 ticks are one second.
    if (options.headless) config.fixedFrameTime = 1.0f / 60.0f;
    return config;
}

// Ticks up to the wanted moment and then saves the frame. A quit request ends the wait early, but
// the picture is still attempted. In a headless run 3 seconds take about 180 ticks.
int TakeScreenshotAt(platform::Engine& engine, const std::string& path, float atSeconds) {
    while (platform::Time::RealTimeSinceStart() < atSeconds && !engine.QuitRequested()) engine.Tick();
    auto* device = engine.GetSystem<platform::GraphicsDevice>();
    if (device == nullptr || !device->SaveScreenshot(path)) {
        std::fprintf(stderr, "The screenshot could not be saved to %s\n", path.c_str());
        return 1;
    }
    std::printf("Screenshot saved to %s\n", path.c_str());
    return 0;
}

void ApplyLanguageOverride(platform::Engine& engine, const std::string& language) {
    if (language.empty()) return;
    // An unsupported language is logged and the run goes on with the current one.
    if (!engine.GetLocalization().SetLanguage(language)) {
        platform::Log::Error("Language '" + language + "' is not supported; keeping " +
                             engine.GetLocalization().CurrentLanguage());
    }
}
// A per-frame callback that saves the frame once the run's game time reaches `at`; `saved` tells
// whether it did.
std::function<void(double)> ScreenshotOnce(platform::Engine& engine, const std::string& path, double at,
                                           bool& saved) {
    auto* device = engine.GetSystem<platform::GraphicsDevice>();
    // Holds saved by reference, so the caller's variable must outlive the callback. A failed save
    // leaves it false and is tried again on the next call; without a graphics device the callback
    // does nothing.
    return [device, path, at, &saved](double gameSeconds) {
        if (!saved && device != nullptr && gameSeconds >= at) saved = device->SaveScreenshot(path);
    };
}

// One run of a level from the command line; prints the one-line JSON report (and saves the frame
// at --at seconds when --screenshot is given).
int RunLevelReport(platform::Engine& engine, const CommandLine& options) {
    std::string error;
    // Pedals and upgrades are both parsed before the run starts, so a mistake in either returns 2
    // without playing the level.
    const auto phases = ParsePedalScript(options.input, error);
    if (!phases) {
        std::fprintf(stderr, "--input: %s\n", error.c_str());
        return 2;
    }
    RunSetup setup;
    setup.seed = options.seed;
    const auto upgrades = ParseRunUpgrades(options.upgrades, error);
    if (!upgrades) {
        std::fprintf(stderr, "--upgrades: %s\n", error.c_str());
        return 2;
    }
    setup.upgrades = *upgrades;
    setup.interpolate = !options.noInterpolation;
    bool saved = false;
    // Without a screenshot path the run gets an empty function and does no screenshot work.
    const std::function<void(double)> eachFrame =
        options.screenshotPath.empty() ? std::function<void(double)>{}
                                       : ScreenshotOnce(engine, options.screenshotPath, options.screenshotAt, saved);
    const RunReport report = RunHeadlessLevel(engine, options.runLevel, options.car.empty() ? "Jeep" : options.car,
                                              *phases, options.maxSeconds, eachFrame, setup);
    // Printed for failed runs too. The complaints below go to stderr, which keeps them apart from
    // the report.
    std::printf("%s\n", ToJson(report).c_str());
    // Flushed so that the report comes out ahead of the stderr messages even when stdout is
    // buffered.
    std::fflush(stdout);
    // A screenshot that was not taken is only reported; the exit code depends on the run's result
    // alone.
    if (!options.screenshotPath.empty() && !saved) {
        std::fprintf(stderr, "The run ended before %g s: no screenshot saved to %s\n", options.screenshotAt,
                     options.screenshotPath.c_str());
    }
    if (report.result == "Error") {
        std::fprintf(stderr, "%s\n", report.error.c_str());
        return 1;
    }
    return 0;
}

// What ./play does without a display: a run of the first level with gas held, a screenshot of the
// drive a few seconds in, and the run's report.
int RunAutopilot(platform::Engine& engine, const CommandLine& options) {
    const std::string path = options.screenshotPath.empty() ? "autopilot.png" : options.screenshotPath;
    auto* device = engine.GetSystem<platform::GraphicsDevice>();
    bool saved = false;
    const std::function<void(double)> shootOnce = ScreenshotOnce(engine, path, options.screenshotAt, saved);
    // The single gas phase has a bound far beyond the time limit, so gas is held throughout. The
    // limit is capped at 90 seconds: a maximum of 300 becomes 90, while 30 stays 30.
    const RunReport report = RunHeadlessLevel(engine, options.runLevel.empty() ? "Meadow" : options.runLevel,
                                              options.car.empty() ? "Jeep" : options.car,
                                              {{Pedal::Gas, 0.0f, 1e9f}}, std::min(options.maxSeconds, 90.0f),
                                              shootOnce);
    std::printf("%s\n", ToJson(report).c_str());
    // If the run ended before the screenshot time, or saving failed during it, the last state is
    // saved instead.
    if (!saved && device != nullptr) saved = device->SaveScreenshot(path);
    std::printf(saved ? "Screenshot saved to %s\n" : "The screenshot could not be saved to %s\n", path.c_str());
    // Unlike RunLevelReport, this needs the picture as well: a good run without one still returns
    // 1.
    return saved && report.result != "Error" ? 0 : 1;
}

// The frame recorder the command line asks for, or none. Headless frames keep the engine's own
// fixed clock, so a recording there shows the frames of game time.
std::unique_ptr<platform::FrameRecorder> MakeFrameRecorder(platform::Engine& engine,
                                                           const CommandLine& options) {
    if (options.recordFramesDirectory.empty()) return nullptr;
    auto* device = engine.GetSystem<platform::GraphicsDevice>();
    // Without a graphics device the recording is left out and the run continues.
    if (device == nullptr) return nullptr;
    // Headless frames are otherwise drawn only when one is read back, which would leave the
    // recorder without a steady stream.
    device->SetDrawEveryFrame(true);
    platform::FrameRecorder::Clock clock;
    if (options.headless) clock = [] { return platform::Time::RealTimeSinceStart(); };
    // The quit callback refers to the engine, so the recorder must be destroyed before it.
    return std::make_unique<platform::FrameRecorder>(
        *device, options.recordFramesDirectory, options.recordFrom, options.recordTo,
        [&engine] { engine.Quit(); }, clock);
}
}  // namespace

int RunApplication(const CommandLine& options) {
    const std::vector<std::filesystem::path> assetFolders = platform::AssetsLocation::Candidates();
    // The candidate list is kept so that the error message can be made from the same folders that
    // were searched.
    const std::optional<std::filesystem::path> assetsRoot = platform::AssetsLocation::Find(assetFolders);
    if (!assetsRoot) {
        std::fprintf(stderr, "%s\n", platform::AssetsLocation::MissingMessage(assetFolders).c_str());
        return 1;
    }
    if (options.bench) return RunBench(options);  // makes its own engines
    platform::Engine engine(MakeConfig(options, *assetsRoot));
    platform::Log::Message("Game data from " + assetsRoot->string());
    platform::AddPlatformSystems(engine);
    // Headless frames are drawn only when one is read back for a screenshot, and nobody hears them.
    if (options.headless) platform::RunUnattended(engine);
    RegisterGameContent(engine);
    // Looks up the graphics device, so it comes after the platform systems are added. Declared
    // after the engine, it is destroyed first, and holding it here keeps the recording alive in
    // every mode below.
    const std::unique_ptr<platform::FrameRecorder> recorder = MakeFrameRecorder(engine, options);
    std::string adsError;
    std::string adsKey;
    // The order matters: ResolveAdsKey fills adsKey, which ApplyAdsCommandLine then uses, and a
    // failure in the first skips the second. The environment value is a null pointer when the
    // variable is not set.
    if (!ResolveAdsKey(options.adsKeyFile, std::getenv("RIDGERUNNER_ADS_KEY"), options.adsKey, adsKey, &adsError) ||
        !ApplyAdsCommandLine(options.adsConfigHost, options.adsCaFile, adsKey, &adsError)) {
        std::fprintf(stderr, "%s\n", adsError.c_str());
        return 2;
    }
    // Validation ends here, before a scene is loaded.
    if (options.validateContent) return ReportContentProblems(ValidateContent(engine, ContentChecks()));

    if (!options.runLevel.empty() || options.autopilot) {
        // This path does not load the boot scene here, so the stored language is settled directly.
        // The override follows it so that the command line has the last word.
        Apploader::SettleLanguage();
        ApplyLanguageOverride(engine, options.language);
        // Autopilot wins when both are given and then uses runLevel as its level.
        return options.autopilot ? RunAutopilot(engine, options) : RunLevelReport(engine, options);
    }

    engine.Scenes().LoadSceneNow(options.sandbox ? kSandboxSceneName : scenes::kBoot, platform::LoadSceneMode::Single);
    engine.Tick();  // the start-up settles the stored language in its first frame
    // Applied after the first tick, or the stored language settled in that frame would replace it.
    ApplyLanguageOverride(engine, options.language);

    // A script takes precedence over --screenshot, whose path is not looked at in this branch.
    if (!options.scriptPath.empty()) {
        ScriptRunner runner(engine);
        AddScriptDumpSections(runner);
        return RunScriptFile(engine, options.scriptPath, runner);
    }
    if (!options.screenshotPath.empty()) return TakeScreenshotAt(engine, options.screenshotPath, options.screenshotAt);
    // With no script or screenshot, a headless run ticks until maxSeconds or a quit request and
    // returns 0 either way.
    if (options.headless) {
        while (platform::Time::RealTimeSinceStart() < options.maxSeconds && !engine.QuitRequested()) engine.Tick();
        return 0;
    }
    engine.Run();
    return 0;
}

}  // namespace rr
