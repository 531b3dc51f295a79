/*
 * Turns parsed command-line options into one run of the engine and returns the process exit code.
 * Setup is shared: the engine is configured, platform systems and game content are registered, and
 * the ads options are applied. Content validation then returns without loading a scene; the other
 * modes first load the boot scene and run one frame. The first match decides how the run goes on:
 * script, screenshot, headless loop, then the normal engine loop.
 */
#include "shell/application.h"

#include <cstdio>

#include "ads/ads_remote_settings.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/platform_systems.h"
#include "platform/render/graphics_device.h"
#include "shell/content_validator.h"
#include "shell/game_scenes.h"
#include "shell/scene_names.h"
#include "shell/script_runner.h"

namespace rr {

namespace {
platform::EngineConfig MakeConfig(const CommandLine& options) {
    platform::EngineConfig config;
    config.dataDirectory = options.dataDirectory;
    config.headless = options.headless;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.fullscreen = options.fullscreen;
    // Headless frames each get a fixed 1/60 s step; with a window the config keeps its default
    // frame time.
    if (options.headless) config.fixedFrameTime = 1.0f / 60.0f;
    return config;
}

// Ticks until the real-time clock reaches atSeconds, then saves the current picture. A quit
// request ends the wait early but the save is still tried. Returns 1 when there is no graphics
// device or the save fails, otherwise 0.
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
    if (!engine.GetLocalization().SetLanguage(language)) {
        platform::Log::Error("Language '" + language + "' is not supported; keeping " +
                             engine.GetLocalization().CurrentLanguage());
    }
}
}  // namespace

int RunApplication(const CommandLine& options) {
    platform::Engine engine(MakeConfig(options));
    platform::AddPlatformSystems(engine);
    RegisterGameContent(engine);
    std::string adsError;
    // Refused ads options end the run with code 2 before a scene has loaded.
    if (!ApplyAdsCommandLine(options.adsConfigHost, options.adsCaFile, options.adsKey, &adsError)) {
        std::fprintf(stderr, "%s\n", adsError.c_str());
        return 2;
    }
    if (options.validateContent) return ReportContentProblems(ValidateContent(engine, ContentChecks()));

    engine.Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    engine.Tick();  // the start-up settles the stored language in its first frame
    // Must follow that first tick: applied earlier, the override would be replaced when Apploader
    // settles the language.
    ApplyLanguageOverride(engine, options.language);

    if (!options.scriptPath.empty()) {
        ScriptRunner runner(engine);
        AddScriptDumpSections(runner);
        return RunScriptFile(engine, options.scriptPath, runner);
    }
    if (!options.screenshotPath.empty()) return TakeScreenshotAt(engine, options.screenshotPath, options.screenshotAt);
    if (options.headless) {
        while (platform::Time::RealTimeSinceStart() < options.maxSeconds && !engine.QuitRequested()) engine.Tick();
        return 0;
    }
    engine.Run();
    return 0;
}

}  // namespace rr
