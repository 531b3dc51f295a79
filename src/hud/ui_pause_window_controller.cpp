/*
 * Passes the pause window's three choices to the session given to Show; with no session, only
 * Continue still acts, by closing the window.
 */
#include "hud/ui_pause_window_controller.h"

#include "session/gameplay_controller.h"

namespace rr {

void UIPauseWindowController::Continue() {
    Hide();
    if (GameplayController != nullptr) GameplayController->Continue();
}

void UIPauseWindowController::Restart() {
    if (GameplayController != nullptr) GameplayController->Restart();
}

void UIPauseWindowController::Exit() {
    if (GameplayController != nullptr) GameplayController->Exit();
}

}  // namespace rr
