/*
 * Walks the engine's text labels, compares the size each one asks for with its box, and returns
 * how many were checked and a description of those that stick out.
 */
#include "support/text_fit.h"

#include <cmath>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rr::testing {

TextFit CheckTextsFitTheirBoxes(platform::Engine& engine) {
    TextFit fit;
    for (platform::ui::Text* text : engine.FindObjectsOfType<platform::ui::Text>()) {
        if (text->GetText().empty()) continue;
        ++fit.checked;
        const platform::Vector2 box = text->GetRectTransform().Size();
        const platform::Vector2 needed = text->PreferredSize();
        bool fits = true;
        if (text->WordWrap) {
            // The one-line width is spread over whole lines: a text of 250 × 20 in a box 100 wide
            // takes ceil(2.5) = 3 lines, so 60 units of height.
            const float lines = std::ceil(needed.x / box.x);
            fits = lines * needed.y <= box.y + 1.0f;
        } else {
            fits = needed.x <= box.x + 1.0f && needed.y <= box.y + 1.0f;
        }
        if (!fits) fit.overflowing.push_back(text->GetGameObject().Name() + " '" + text->GetText() + "'");
    }
    return fit;
}

}  // namespace rr::testing
