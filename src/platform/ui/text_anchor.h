#pragma once

namespace platform::ui {

/// Where a text sits in its rectangle: vertical then horizontal placement.
enum class TextAnchor {
    UpperLeft,     ///< top edge, left edge
    UpperCenter,   ///< top edge, centred
    UpperRight,    ///< top edge, right edge
    MiddleLeft,    ///< centred vertically, left edge
    MiddleCenter,  ///< centred both ways
    MiddleRight,   ///< centred vertically, right edge
    LowerLeft,     ///< bottom edge, left edge
    LowerCenter,   ///< bottom edge, centred
    LowerRight,    ///< bottom edge, right edge
};

/// 0 left, 1 centre, 2 right.
constexpr int HorizontalPart(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
/// 0 upper, 1 middle, 2 lower.
constexpr int VerticalPart(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

}  // namespace platform::ui
