/*
 * Multiplies a graphic's own colour by its feedback tint, and gives its object a rect transform
 * from creation on.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace platform::ui {

Color Graphic::DrawColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransformOf(GetGameObject());
}

void Graphic::OnCreate() {
    RectTransformOf(GetGameObject());
}

}  // namespace platform::ui
