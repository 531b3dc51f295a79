#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pedal_script.h"

namespace platform {
class Engine;
class TemporaryDirectory;
}  // namespace platform

namespace rr::bench {

class FrameProbe;

// How a bench engine is made.
struct BenchEngineOptions {
    int width = 1280;                                  ///< pixels
    int height = 720;                                  ///< pixels
    std::optional<float> fixedFrameTime = 1.0f / 60.0f;  ///< none: the real clock
    bool render = true;                                ///< false: frames draw nothing (the device's draw-every-frame off)
    bool probe = true;                                 ///< add a FrameProbe as the last system
    std::filesystem::path dataDirectory;               ///< empty: a private temporary folder
};

// The game as the application starts it, headless (offscreen OpenGL, loopback audio), with the
// game's content registered and a private data folder unless one is given.
class BenchEngine {
public:
    explicit BenchEngine(const BenchEngineOptions& options);
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;
    ~BenchEngine();

    platform::Engine& Engine() { return *_engine; }
    /// The probe, or nullptr when the options asked for none.
    FrameProbe* Probe() { return _probe; }

private:
    std::unique_ptr<platform::TemporaryDirectory> _temporary;
    std::unique_ptr<platform::Engine> _engine;
    FrameProbe* _probe = nullptr;
};

// The run every measurement drives: the catalogue's first level and first car, gas held.
struct BenchRun {
    std::string levelId;
    std::string levelScene;
    std::string carId;
    std::vector<PedalPhase> gas;
};

/// The first level and car of the running engine's catalogue; none when either is empty.
std::optional<BenchRun> FirstLevelRun();

/// Ticks until `done` holds; false when the engine quits or 30 wall seconds pass first.
bool TickUntil(platform::Engine& engine, const std::function<bool()>& done);
/// True when the engine's active scene has this name.
bool ActiveSceneIs(platform::Engine& engine, const std::string& name);
/// True when a scene loader exists and no load is in progress.
bool LoaderIdle();
/// Boots the game as the application does (the boot scene, its splash, the start scenes) and ticks
/// until the first menu takes input; false when it did not come up.
bool BootToMenu(platform::Engine& engine);

/// "opengl (accelerated)" or "software (fallback)" for the running engine's graphics device.
std::string RendererDescription(platform::Engine& engine);

}  // namespace rr::bench
