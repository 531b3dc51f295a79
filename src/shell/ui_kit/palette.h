#pragma once

#include "platform/core/math.h"

namespace rr::ui {

// The colours every screen shares.

/// Light words over the sky, a picture or a coloured button.
inline const platform::Color kTextColor = platform::Color::FromHex("#fff8e7");
/// The dark outline around light words.
inline const platform::Color kOutlineColor = platform::Color::FromHex("#2b1d0e");
/// Dark words on a light panel.
inline const platform::Color kPanelTextColor = platform::Color::FromHex("#3d2814");
/// Quiet words on a light panel (a notice, what is not yet won).
inline const platform::Color kPanelMutedColor = platform::Color::FromHex("#8a7a68");

}  // namespace rr::ui
