#pragma once

namespace platform {

// A facility the frame loop drives (window and input, physics, audio, interface, renderer). The
// engine calls every registered system at fixed points of a frame, in registration order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Frame step 1: read platform events (input, window, pause, quit).
    virtual void PollEvents() {}
    /// Frame step 4, in a frame with physics steps: once before the first step's OnPhysicsStep.
    virtual void BeforePhysicsSteps() {}
    /// Frame step 4, once per physics step after the components' OnPhysicsStep. Seconds.
    virtual void StepPhysics(float /*stepSeconds*/) {}
    /// Frame step 4, every frame after its physics steps (if any): `fraction` is the part of a
    /// step the accumulated time holds beyond the last step, from 0 to below 1.
    virtual void AfterPhysicsSteps(float /*fraction*/) {}
    /// Frame step 5, before the components' OnFrame (pointer routing, interface input).
    virtual void BeforeFrame() {}
    /// Frame step 5, after OnLateFrame (layout, scroll inertia, audio updates).
    virtual void AfterFrame() {}
    /// Frame step 6: draw and present.
    virtual void Render() {}
    /// Frame step 7, after end-of-frame routines and deferred destruction.
    virtual void EndFrame() {}
    /// True when this frame already waited for the display (a swap with vsync): the loop then
    /// starts the next frame at once instead of pacing itself.
    virtual bool DisplayPacedFrame() const { return false; }
};

}  // namespace platform
