#pragma once

#include "platform/core/math.h"

namespace platform {
class Tween;
}

namespace platform::ui {

class Graphic;
class RectTransform;

// Tweens of interface values on the engine's tweens. Each reads its start value when it starts
// (after any delay) and ends silently when the object is destroyed. Configure the returned tween
// (ease, delay, real time, completion) at once.

/// The graphic's colour to `to` over `seconds`, channel by channel.
Tween& TweenColor(Graphic& graphic, Color to, float seconds);
/// The graphic's alpha to `to` over `seconds`; red, green and blue stay.
Tween& TweenAlpha(Graphic& graphic, float to, float seconds);
/// The node's anchored position to `to` (canvas units) over `seconds`.
Tween& TweenAnchoredPosition(RectTransform& rect, Vector2 to, float seconds);

}  // namespace platform::ui
