#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/objects/component.h"

namespace platform {
class AudioClip;
class Collider2D;
}  // namespace platform

namespace rr {

// A fuel canister on the track: a trigger that a collider tagged "Car" picks once, while the run
// is in play. It fills that car's tank, plays its sound, floats up and fades, and goes.
class FuelTankController final : public platform::Component {
public:
    explicit FuelTankController(std::shared_ptr<platform::AudioClip> pickSound)
        : _pickSound(std::move(pickSound)) {}

    /// Raised whenever any canister is picked.
    static inline platform::Event<> OnFuelPicked;

    /// Switches the canister's object off and destroys it.
    void Disable();
    /// True once the canister has been picked.
    bool Used() const { return _used; }

private:
    void OnTriggerEnter(platform::Collider2D& other) override;

    bool _used = false;
    std::shared_ptr<platform::AudioClip> _pickSound;
};

}  // namespace rr
