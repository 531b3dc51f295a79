#pragma once

#include <functional>

namespace platform {

// What the test ad network shows the player: a full-screen test advert over the game with a
// countdown and a skip control. The interface toolkit supplies the drawn version (AdNetwork::SetPresenter);
// without one the network answers from a stored setting (see AdNetwork).
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    /// Shows the advert with a countdown of this many seconds of real time. Calls onFinished when the
    /// countdown ends or onSkipped when the player skips, at most once in all and not from inside this
    /// call. Returns false when it cannot show an advert now; the network then reports it failed.
    virtual bool Show(float seconds, std::function<void()> onFinished, std::function<void()> onSkipped) = 0;
};

}  // namespace platform
