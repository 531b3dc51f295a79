#pragma once

namespace platform::ui {

/// Where a text sits in its rectangle: vertical then horizontal placement.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0 left, 1 centre, 2 right.
constexpr int HorizontalPart(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
/// 0 upper, 1 middle, 2 lower.
constexpr int VerticalPart(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace platform::ui
