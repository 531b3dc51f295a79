#pragma once

#include "platform/objects/component.h"

namespace rr {

// Turns its object steadily about the screen normal (sun rays behind a reward, a loading wheel).
class UIRotationTween final : public platform::Component {
public:
    UIRotationTween() = default;
    /// rotationSpeed: degrees per second of game time, counter-clockwise positive.
    explicit UIRotationTween(float rotationSpeed) : _rotationSpeed(rotationSpeed) {}

private:
    void OnFrame() override;

    float _rotationSpeed = 50.0f;  // degrees per second
};

}  // namespace rr
