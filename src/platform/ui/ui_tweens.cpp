/*
 * Builds tweens that carry a graphic's colour or alpha, or a node's anchored position, to a target
 * value. The engine's tweens get a setter driven by a fraction, the animated object, and a
 * callback that reads the start value again; setter and callback share that value through a
 * shared_ptr, so the setter sees the later reading.
 */
#include "platform/ui/ui_tweens.h"

#include <memory>

#include "platform/loop/engine.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

namespace {
float Unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Tween& TweenColor(Graphic& graphic, Color to, float seconds) {
    auto from = std::make_shared<Color>(graphic.GetColor());
    return Engine::Current().GetTweens().Fraction(
        seconds, [&graphic, from, to](float t) { graphic.SetColor(Lerp(*from, to, t)); },
        &graphic, [&graphic, from] { *from = graphic.GetColor(); });
}

Tween& TweenAlpha(Graphic& graphic, float to, float seconds) {
    auto from = std::make_shared<float>(graphic.Alpha());
    // The blend may overshoot, so the result is clamped: 0 to 1 at t = 1.1 gives 1.1, set as 1.
    return Engine::Current().GetTweens().Fraction(
        seconds, [&graphic, from, to](float t) { graphic.SetAlpha(Clamp01(Unclamped(*from, to, t))); },
        &graphic, [&graphic, from] { *from = graphic.Alpha(); });
}

Tween& TweenAnchoredPosition(RectTransform& rect, Vector2 to, float seconds) {
    auto from = std::make_shared<Vector2>(rect.AnchoredPosition);
    return Engine::Current().GetTweens().Fraction(
        seconds,
        [&rect, from, to](float t) {
            rect.AnchoredPosition = {Unclamped(from->x, to.x, t), Unclamped(from->y, to.y, t)};
        },
        &rect, [&rect, from] { *from = rect.AnchoredPosition; });
}

}  // namespace platform::ui
