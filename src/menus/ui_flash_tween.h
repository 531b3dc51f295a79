#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace rr {

// Pulses an interface element between its own colour and a 75 % grey tint, one second each way,
// for ever. Put it on an object with a graphic.
class UIFlashTween final : public platform::Component {
public:
    /// The tint at the far end of the pulse.
    static constexpr platform::Color kFlashColor{0.75f, 0.75f, 0.75f, 1.0f};
    /// Seconds of one half of the pulse.
    static constexpr float kDuration = 1.0f;

private:
    void OnStart() override;
};

}  // namespace rr
