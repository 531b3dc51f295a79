/*
 * Passes TargetFps to the platform once, on creation; later changes to the field are not passed
 * on.
 */
#include "session/start_game_controller.h"

#include "platform/loop/time.h"

namespace rr {

void StartGameController::OnCreate() {
    platform::Time::SetTargetFrameRate(TargetFps);
}

}  // namespace rr
