#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/loop/engine_system.h"

namespace platform {
class Engine;
class GraphicsDevice;
}  // namespace platform

namespace rr::bench {

// What one frame cost and what happened in it.
struct FrameSample {
    double milliseconds = 0.0;     ///< wall time from the end of the previous frame to the end of this one
    std::uint64_t allocations = 0; ///< operator new calls in that time (0 when not counted)
    bool loadPending = false;      ///< a scene load had work waiting when the frame began (not merely held back)
    bool playing = false;          ///< this engine's level session was in play at the end of the frame
    int worldTriangles = 0;        ///< triangles of the frame's world pass
    int worldDrawCalls = 0;        ///< geometry calls of the frame's world pass
    double gameSeconds = 0.0;      ///< scaled game time at the end of the frame
    std::string loadedScene;       ///< the scene that was activated in this frame, if any
};

// The last system of a bench engine: ends every frame with a GPU finish (a one-pixel read-back)
// when drawing is on, and records the frame's cost. A frame runs from the end of the previous
// frame to the end of this one, so the loop around Tick is included. Work done in OnFrameEnd
// (reference frames, one-off measurements) is left out of both frames around it.
class FrameProbe final : public platform::EngineSystem {
public:
    /// Adds a probe as the engine's last system.
    static FrameProbe& AddTo(platform::Engine& engine);

    explicit FrameProbe(platform::Engine& engine);
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() override = default;

    /// Called after each recorded frame with its sample.
    std::function<void(const FrameSample&)> OnFrameEnd;

    /// Whether samples are kept (the clock and the allocation count run either way).
    void SetRecording(bool recording) { _recording = recording; }
    const std::vector<FrameSample>& Samples() const { return _samples; }
    void ClearSamples() { _samples.clear(); }
    /// Starts the next frame's clock now (after work done outside the loop).
    void RestartClock();

    void BeforeFrame() override;
    void EndFrame() override;

private:
    platform::Engine& _engine;
    platform::GraphicsDevice* _device = nullptr;
    std::vector<FrameSample> _samples;
    std::chrono::steady_clock::time_point _frameStart;
    std::uint64_t _allocationsAtStart = 0;
    bool _recording = true;
    bool _loadPending = false;
    std::string _loadedScene;
    bool _sessionLoaded = false;  // the last scene activated holds a level session
};

}  // namespace rr::bench
