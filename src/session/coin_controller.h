#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/objects/component.h"

namespace platform {
class AudioClip;
class Collider2D;
}  // namespace platform

namespace rr {

// A coin on the track: a trigger that any part of the car picks once, while the run is in play.
// It reports its value through OnCoinPicked, plays its sound, floats up and fades, and goes.
class CoinController final : public platform::Component {
public:
    CoinController(int nominal, std::shared_ptr<platform::AudioClip> pickSound)
        : _nominal(nominal), _pickSound(std::move(pickSound)) {}

    /// Raised with the coin's value whenever any coin is picked.
    static inline platform::Event<int> OnCoinPicked;

    /// The coin's value in coins.
    int GetNominal() const { return _nominal; }
    /// Switches the coin's object off and destroys it.
    void Disable();
    /// True once the coin has been picked.
    bool Used() const { return _used; }

private:
    void OnTriggerEnter(platform::Collider2D& other) override;

    bool _used = false;
    int _nominal;
    std::shared_ptr<platform::AudioClip> _pickSound;
};

}  // namespace rr
