#pragma once

#include <functional>

namespace platform {
class GameObject;
}
namespace platform::ui {
class RawImage;
}

namespace rr::overlay {

// How the full-screen overlays of the game (the test advert, the house advert, the game-services
// dialogs) come and go, on real time so a paused game does not hold them.

/// Seconds the overlays take to pop in or out.
inline constexpr float kPopSeconds = 0.25f;

/// Fades the backdrop to alpha and grows the panel from nothing with a slight overshoot.
void PopIn(platform::GameObject& panel, platform::ui::RawImage& backdrop, float alpha,
           float seconds = kPopSeconds);
/// Fades the backdrop out and shrinks the panel away, then runs done (unless the panel's object is
/// gone by then).
void PopOut(platform::GameObject& panel, platform::ui::RawImage& backdrop, std::function<void()> done,
            float seconds = kPopSeconds);

}  // namespace rr::overlay
