#pragma once

namespace platform {
class GameObject;
}

namespace rr {

/// Seconds a garage panel takes to grow to its size when it appears.
inline constexpr float kPanelPopTime = 0.18f;
/// The scale a garage panel grows from.
inline constexpr float kPanelPopFrom = 0.9f;

/// Lets an interface node that has just appeared grow from a little smaller to its size (with a
/// slight overshoot), so a panel swap reads as a change of state.
void PopIn(platform::GameObject& node);

}  // namespace rr
