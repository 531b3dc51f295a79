#pragma once

#include "hud/ui_gameplay_window_controller.h"

namespace rr {

// The pause window: continue, play the level again, or leave to the garage.
class UIPauseWindowController final : public UIGameplayWindowController {
public:
    using UIGameplayWindowController::UIGameplayWindowController;

    /// Closes the window (unless it is still animating) and resumes the game either way.
    void Continue();
    /// The level again; the run's coins are paid.
    void Restart();
    /// To the garage; the run's coins are paid.
    void Exit();
};

}  // namespace rr
