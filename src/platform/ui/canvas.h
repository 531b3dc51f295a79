#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform::ui {

class RectTransform;

// The root of an interface tree, drawn after the world and laid out for a reference height of
// 1080 canvas units: one canvas unit is screen height / 1080 pixels, and the canvas is
// (screen width / that scale) × 1080 units, origin at the bottom-left corner, y up. Several canvases
// may exist; the sorting order decides which is drawn on top and gets touches first. Canvases
// below another object's canvas are drawn as roots of their own.
class Canvas final : public Component {
public:
    /// Canvas units to the canvas height.
    static constexpr float kReferenceHeight = 1080.0f;

    /// Canvases with a higher order are drawn later (on top) and hit first; equal orders go by enabling
    /// order.
    int SortingOrder = 0;

    /// Pixels per canvas unit for the current screen: screen height / 1080 (follows resizes).
    float ScaleFactor() const { return ScreenScale(); }
    /// The canvas size in canvas units: (screen width / scale, 1080).
    Vector2 Size() const { return ScreenCanvasSize(); }
    /// The canvas root's rect transform.
    RectTransform& GetRectTransform() const;

    /// Pixels per canvas unit of the screen the engine draws to (1 before any screen size is known).
    static float ScreenScale();
    /// The canvas size in canvas units of the current screen.
    static Vector2 ScreenCanvasSize();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform::ui
