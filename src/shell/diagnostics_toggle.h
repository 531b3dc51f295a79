#pragma once

#include "platform/core/event.h"
#include "platform/objects/component.h"

namespace rr {

class FramesPerSecond;

// F2 on the desktop switches the frame-timing line of its object on and off.
class DiagnosticsToggle final : public platform::Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    platform::SubscriptionId _keySubscription = 0;
};

}  // namespace rr
