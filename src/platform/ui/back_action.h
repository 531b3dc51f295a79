#pragma once

#include "platform/objects/component.h"

namespace platform::ui {

// Marks a button as its screen's way back: Escape (or a gamepad's B) presses the topmost visible
// button that carries it — a window's close button, a popup's cancel, the pause button of a level.
class BackAction final : public Component {};

}  // namespace platform::ui
