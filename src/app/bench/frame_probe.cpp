/*
 * Times each frame of an engine and records what happened in it. BeforeFrame notes whether a load
 * is waiting, the scene callback notes what was activated, and EndFrame joins these with the time,
 * allocations and render counts into one sample. The sample goes to OnFrameEnd first and then into
 * the list, and the clock restarts last.
 */
#include "app/bench/frame_probe.h"

#include <memory>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/render/graphics_device.h"
#include "platform/render/world_renderer.h"
#include "session/gameplay_controller.h"
#include "app/bench/allocation_counter.h"

namespace rr::bench {

namespace {
constexpr std::size_t kReservedSamples = 200000;  // no reallocation inside a measured frame
}

FrameProbe& FrameProbe::AddTo(platform::Engine& engine) {
    return engine.AddSystem(std::make_unique<FrameProbe>(engine));
}

FrameProbe::FrameProbe(platform::Engine& engine) : _engine(engine) {
    _samples.reserve(kReservedSamples);
    _loadedScene.reserve(64);
    // The scene manager goes before the systems when the engine ends, so this never outlives it.
    engine.Scenes().OnSceneLoaded.Subscribe(
        [this](platform::Scene& scene, platform::LoadSceneMode) {
            // Kept until EndFrame moves it into a sample; of two scenes activated in one frame,
            // the later name stays.
            _loadedScene = scene.Name();
            _sessionLoaded = _engine.FindObjectOfType<GameplayController>() != nullptr;
        });
    RestartClock();
}

void FrameProbe::RestartClock() {
    _frameStart = std::chrono::steady_clock::now();
    _allocationsAtStart = AllocationCount();
}

// Asked before the frame runs, since the frame itself may complete the load.
void FrameProbe::BeforeFrame() { _loadPending = _engine.Scenes().Working(); }

void FrameProbe::EndFrame() {
    if (_device == nullptr) _device = _engine.GetSystem<platform::GraphicsDevice>();
    // Finishing before the clock is read makes the GPU's work count in this frame.
    if (_device != nullptr && _device->DrawsEveryFrame()) _device->Finish();
    const auto now = std::chrono::steady_clock::now();
    // Read before the sample is built, so the probe's own work stays out of the figures.
    const std::uint64_t allocations = AllocationCount();

    FrameSample sample;
    sample.milliseconds = std::chrono::duration<double, std::milli>(now - _frameStart).count();
    sample.allocations = allocations - _allocationsAtStart;
    sample.loadPending = _loadPending;
    // State is static and not tied to an engine, so the session must also have been found in this
    // one.
    sample.playing = _sessionLoaded && GameplayController::State == GameplayState::Play;
    if (const platform::WorldRenderer* world = platform::WorldRenderer::Find()) {
        sample.worldTriangles = world->LastTriangles();
        sample.worldDrawCalls = world->LastDrawCalls();
    }
    sample.gameSeconds = platform::Time::ScaledTime();
    // The swap leaves the member empty, so only one sample carries the name.
    if (!_loadedScene.empty()) sample.loadedScene.swap(_loadedScene);
    _loadPending = false;

    if (OnFrameEnd) OnFrameEnd(sample);
    // The move empties the sample's string, so the callback has to come first.
    if (_recording) _samples.push_back(std::move(sample));
    RestartClock();
}

}  // namespace rr::bench
