/*
 * Derives the canvas size and scale from the screen size, and registers the canvas with the
 * interface system while it is enabled.
 */
#include "platform/ui/canvas.h"

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

float Canvas::ScreenScale() {
    const int height = Input::ScreenHeight();
    return height > 0 ? static_cast<float>(height) / kReferenceHeight : 1.0f;
}

Vector2 Canvas::ScreenCanvasSize() {
    const int width = Input::ScreenWidth();
    // A 2560 × 1440 screen has scale 1.333, hence a width of 1920 units; an unknown width falls
    // back to 16:9.
    return {width > 0 ? static_cast<float>(width) / ScreenScale() : kReferenceHeight * 16.0f / 9.0f,
            kReferenceHeight};
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransformOf(GetGameObject());
}

void Canvas::OnCreate() {
    RectTransformOf(GetGameObject());
}

void Canvas::OnEnable() {
    UiSystem::Current().Register(*this);
}

void Canvas::OnDisable() {
    // Find may yield no system, in which case there is nothing to leave.
    if (UiSystem* system = UiSystem::Find()) system->Unregister(*this);
}

}  // namespace platform::ui
