#pragma once

#include "platform/objects/component.h"

namespace platform::ui {

// Clips the drawing and the touches of the object's children to its rectangle (a scroll view's
// viewport). The clip is the rectangle's bounding box on screen.
class RectMask final : public Component {};

}  // namespace platform::ui
