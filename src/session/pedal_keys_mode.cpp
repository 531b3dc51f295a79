/*
 * Copies the gameplay state into the input's pedal mode every frame, so no state change has to be
 * reported here.
 */
#include "session/pedal_keys_mode.h"

#include "platform/input/input.h"
#include "session/gameplay_controller.h"

namespace rr {

void PedalKeysMode::OnFrame() {
    platform::InputState::Current().SetPedalMode(GameplayController::State == GameplayState::Play);
}

// Frames stop updating the mode once this is disabled, so it is cleared here for the menus.
void PedalKeysMode::OnDisable() { platform::InputState::Current().SetPedalMode(false); }

}  // namespace rr
