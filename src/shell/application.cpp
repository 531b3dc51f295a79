#include "shell/application.h"

#include <cstdio>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/platform_systems.h"
#include "platform/render/graphics_device.h"

namespace rr {

namespace {
platform::EngineConfig MakeConfig(const CommandLine& options) {
    platform::EngineConfig config;
    config.dataDirectory = options.dataDirectory;
    config.headless = options.headless;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.fullscreen = options.fullscreen;
    if (options.headless) config.fixedFrameTime = 1.0f / 60.0f;
    return config;
}

int TakeScreenshotAt(platform::Engine& engine, const CommandLine& options) {
    while (platform::Time::ScaledTime() < options.screenshotAt && !engine.QuitRequested()) engine.Tick();
    auto* device = engine.GetSystem<platform::GraphicsDevice>();
    if (device == nullptr || !device->SaveScreenshot(options.screenshotPath)) {
        std::fprintf(stderr, "The screenshot could not be saved to %s\n", options.screenshotPath.c_str());
        return 1;
    }
    std::printf("Screenshot saved to %s\n", options.screenshotPath.c_str());
    return 0;
}
}  // namespace

int RunApplication(const CommandLine& options) {
    platform::Engine engine(MakeConfig(options));
    platform::AddPlatformSystems(engine);
    platform::Log::Message("The game's scenes are not built yet: the engine runs an empty scene");
    if (!options.screenshotPath.empty()) return TakeScreenshotAt(engine, options);
    if (options.headless) {
        for (int i = 0; i < 60; ++i) engine.Tick();
        return 0;
    }
    engine.Run();
    return 0;
}

}  // namespace rr
