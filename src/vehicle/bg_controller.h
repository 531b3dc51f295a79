#pragma once

#include "platform/objects/component.h"

namespace platform {
class SpriteRenderer;
}

namespace rr {

// The level's background object. At start it widens its picture (the first sprite renderer on
// this object or below) to fill a screen wider than the picture, and registers with the main
// camera, which then moves and scales this object with the view.
class BgController final : public platform::Component {
public:
    /// The background picture, or nullptr.
    platform::SpriteRenderer* Picture() const;

private:
    void OnStart() override;
};

}  // namespace rr
