#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/text_anchor.h"

namespace platform::ui {

// A rectangle of the screen for immediate-mode drawing: pixels from the TOP-left corner, y down.
struct ScreenRect {
    float x = 0.0f;       ///< pixels from the left edge
    float y = 0.0f;       ///< pixels from the top edge
    float width = 0.0f;   ///< pixels
    float height = 0.0f;  ///< pixels
};

// How an immediate-mode label looks.
struct LabelStyle {
    TextAnchor Alignment = TextAnchor::UpperLeft;  ///< placement of the text in the rectangle
    int FontSize = 14;                             ///< em height in pixels
    Color TextColor = Color::White();
    bool Bold = false;
    /// Filled behind the text (with a small margin) so it reads over any picture; alpha 0: none.
    Color Backdrop = Color::Clear();
};

// Immediate-mode drawing for diagnostics: called from a component's OnImmediateGui, which the
// interface calls once per frame for every live component, after the canvases. Labels are drawn at
// once, clipped to their rectangle. Their textures are kept while they are drawn every frame, so an
// unchanged label costs no rasterisation.
class ImmediateGui {
public:
    /// Draws a text label in a screen rectangle; does nothing outside OnImmediateGui.
    static void Label(const ScreenRect& rect, std::string_view text, const LabelStyle& style = {});
};

}  // namespace platform::ui
