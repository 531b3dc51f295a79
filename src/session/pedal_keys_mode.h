#pragma once

#include "platform/objects/component.h"

namespace rr {

// While a run is being driven the arrow keys (and a gamepad's d-pad) press the pedals, not the
// menu focus: this keeps the input in pedal mode exactly while the session plays.
class PedalKeysMode final : public platform::Component {
private:
    void OnFrame() override;
    void OnDisable() override;
};

}  // namespace rr
