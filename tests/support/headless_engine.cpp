/*
 * Builds a real engine from the test options and drives it by hand: time passes only when a frame
 * is ticked. Stepping by seconds, waiting for a condition and loading a scene all come down to
 * ticks of the configured fixed frame time.
 */
#include "support/headless_engine.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/platform_systems.h"

namespace rr::testing {

HeadlessEngine::HeadlessEngine(HeadlessOptions options) {
    std::filesystem::path data = options.dataDirectory;
    if (data.empty()) {
        // Held as a member so that the folder lasts as long as the engine that uses it.
        _temporary = std::make_unique<platform::TemporaryDirectory>("rr-test");
        data = _temporary->Path();
    }
    platform::EngineConfig config;
    config.dataDirectory = data;
    config.headless = true;
    config.assetsRoot = options.assetsRoot;
    config.spriteCache = options.spriteCache.empty() ? std::filesystem::path(RR_TEST_BINARY_DIR) / "test-cache" / "sprites"
                                                     : options.spriteCache;
    config.fixedFrameTime = options.frameTime;
    config.windowWidth = options.screenWidth;
    config.windowHeight = options.screenHeight;
    config.rememberWindow = options.rememberWindow;
    _engine = std::make_unique<platform::Engine>(config);
    if (options.media) platform::AddPlatformSystems(*_engine);
}

// The engine goes first, while its data folder still exists.
HeadlessEngine::~HeadlessEngine() { _engine.reset(); }

void HeadlessEngine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Tick();
}

void HeadlessEngine::StepSeconds(float seconds) {
    const float frame = *_engine->Config().fixedFrameTime;
    // Rounds up to whole frames; the small allowance keeps float error from adding one, so a
    // quotient of 114.00001 still gives 114 frames.
    StepFrames(static_cast<int>(std::ceil(seconds / frame - 1e-4f)));
}

bool HeadlessEngine::StepUntil(const std::function<bool()>& predicate, float maxSeconds) {
    const float frame = *_engine->Config().fixedFrameTime;
    // The predicate is tested before each tick, so a condition that already holds costs no frame,
    // and once more after the last tick.
    for (float t = 0.0f; t <= maxSeconds; t += frame) {
        if (predicate()) return true;
        _engine->Tick();
    }
    return predicate();
}

platform::GameObject& HeadlessEngine::CreateObject(const std::string& name) { return _engine->CreateObject(name); }

platform::GameObject* HeadlessEngine::Find(const std::string& name) const { return _engine->FindObject(name); }

platform::Scene* HeadlessEngine::LoadScene(const std::string& name, platform::LoadSceneMode mode) {
    // No operation means that no load was started, so there is nothing to wait for.
    auto operation = _engine->Scenes().LoadSceneAsync(name, mode);
    if (!operation) return nullptr;
    // The limit is five seconds of engine time, not of wall time.
    StepUntil([&] { return operation->IsDone(); }, 5.0f);
    return _engine->Scenes().FindScene(name);
}

}  // namespace rr::testing
