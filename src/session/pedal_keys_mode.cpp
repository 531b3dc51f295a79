#include "session/pedal_keys_mode.h"

#include "platform/ui/focus_navigator.h"
#include "session/gameplay_controller.h"

namespace rr {

void PedalKeysMode::OnFrame() {
    if (auto* navigator = platform::ui::FocusNavigator::Find()) {
        navigator->SetPedalMode(GameplayController::State == GameplayState::Play);
    }
}

void PedalKeysMode::OnDisable() {
    if (auto* navigator = platform::ui::FocusNavigator::Find()) navigator->SetPedalMode(false);
}

}  // namespace rr
