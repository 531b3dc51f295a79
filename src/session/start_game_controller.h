#pragma once

#include "platform/objects/component.h"

namespace rr {

// Asks the platform for the scene's frame rate when the scene starts.
class StartGameController final : public platform::Component {
public:
    explicit StartGameController(int targetFps = 60) : TargetFps(targetFps) {}

    /// Frames per second to ask for.
    int TargetFps;

private:
    void OnCreate() override;
};

}  // namespace rr
