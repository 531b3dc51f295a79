#pragma once

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "session/gameplay_state.h"

namespace rr {

// Runs one level session. For now it holds the application-wide session state that the car, the
// pedals and the pickups consult; the session component itself grows here.
class GameplayController final : public platform::Component {
public:
    /// Raised with true when the game pauses and with false when it resumes.
    static platform::Event<bool> OnGamePaused;
    /// The session state; Menu at application start. Kept across scene loads.
    static GameplayState State;
};

}  // namespace rr
