#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"

namespace platform::ui {

class DrawContext;
class RectTransform;
class CanvasWalker;

// Something drawn on a canvas: a colour (straight alpha, tweenable through SetColor/SetAlpha) and
// whether it catches touches. Graphics are drawn in hierarchy order (a parent before its children,
// siblings in order); an inactive object or a disabled graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    /// The colour the graphic is drawn with (multiplies a picture's own colours).
    Color GetColor() const { return _color; }
    /// Sets the colour (a colour tween writes here).
    void SetColor(Color color) { _color = color; }
    /// The colour's alpha, 0 transparent to 1 opaque.
    float Alpha() const { return _color.a; }
    /// Sets the alpha only (an alpha tween writes here).
    void SetAlpha(float alpha) { _color.a = alpha; }
    /// A multiplier widgets set for feedback (a pressed or disabled button); white is none.
    Color Tint() const { return _tint; }
    /// Sets the feedback tint.
    void SetTint(Color tint) { _tint = tint; }
    /// The colour actually drawn: the colour times the tint, channel by channel.
    Color DrawColor() const;

    /// True when touches stop at this graphic (and go to handlers on it and its ancestors).
    bool RaycastTarget = true;

    /// The object's rect transform (added when missing).
    RectTransform& GetRectTransform() const;

protected:
    explicit Graphic(bool raycastTarget = true) : RaycastTarget(raycastTarget) {}
    void OnCreate() override;

private:
    friend class CanvasWalker;
    /// Draws the graphic; localRect is its rectangle in its own frame, toCanvas maps that frame.
    virtual void Draw(DrawContext& context, const Affine2& toCanvas, const Rect& localRect) = 0;

    Color _color = Color::White();
    Color _tint = Color::White();
};

}  // namespace platform::ui
