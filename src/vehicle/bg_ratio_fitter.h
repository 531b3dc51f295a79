#pragma once

#include "platform/objects/component.h"

namespace platform {
class GameObject;
}

namespace rr {

// Shows the two side decorations of the background only on screens wider than 16:9; on any other
// screen it switches them off and destroys them.
class BgAspectRationFitter final : public platform::Component {
public:
    /// The decorations (either may be nullptr).
    BgAspectRationFitter(platform::GameObject* leftEar, platform::GameObject* rightEar)
        : _leftEar(leftEar), _rightEar(rightEar) {}

    /// Screen width over height above which the decorations show (16:9).
    static constexpr float kWideAspect = 1.7777778f;

private:
    void OnStart() override;

    platform::GameObject* _leftEar;
    platform::GameObject* _rightEar;
};

}  // namespace rr
