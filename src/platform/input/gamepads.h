#pragma once

#include <array>
#include <vector>

#include "platform/loop/engine_system.h"

struct _SDL_GameController;

namespace platform {

// Game controllers through SDL's game controller API, opened and closed as they are plugged in
// and out. Each frame they give the pedals — the right trigger (or A) is gas, the left trigger (or
// B) the brake, in analogue amounts — and the menu navigation: the d-pad or left stick moves, A
// presses, B (outside pedal mode) and Start go back. Everything arrives through InputState.
class Gamepads final : public EngineSystem {
public:
    /// Starts SDL's game controller subsystem.
    Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() override;

    /// Trigger travel below which a trigger counts as released (of 1).
    static constexpr float kTriggerDeadZone = 0.08f;
    /// Stick travel past which the stick counts as pushed to a side (of 1).
    static constexpr float kStickThreshold = 0.5f;

    /// Opens new controllers, closes removed ones, reads pedals and navigation.
    void PollEvents() override;

private:
    // The navigation sources of the previous frame, so holding one moves once.
    enum Source { Up, Down, Left, Right, Press, Back, SourceCount };
    using Held = std::array<bool, SourceCount>;

    void Reconnect();
    Held ReadNavigation(_SDL_GameController* controller) const;

    bool _ready = false;
    std::vector<_SDL_GameController*> _controllers;
    Held _held{};
};

}  // namespace platform
