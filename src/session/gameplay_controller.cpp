#include "session/gameplay_controller.h"

namespace rr {

platform::Event<bool> GameplayController::OnGamePaused;
GameplayState GameplayController::State = GameplayState::Menu;

}  // namespace rr
