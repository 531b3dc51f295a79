#include "menus/text_fit.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rr {

void FitToWidth(platform::ui::Text& label, float fontSize, float minFontSize) {
    label.FontSize = fontSize;
    const float width = label.GetRectTransform().Size().x;
    if (width <= 0.0f || label.GetText().empty()) return;
    const float needed = label.PreferredSize().x;
    if (needed <= width) return;
    // The text's width grows with the em height; one scaled step and a check settle it.
    float size = std::max(minFontSize, fontSize * width / needed);
    label.FontSize = size;
    while (size > minFontSize && label.PreferredSize().x > width) {
        size = std::max(minFontSize, size - 1.0f);
        label.FontSize = size;
    }
}

}  // namespace rr
