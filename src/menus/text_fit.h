#pragma once

namespace platform::ui {
class Text;
}

namespace rr {

/// Sets the label's em height to fontSize, then makes it smaller, down to minFontSize, until the
/// unwrapped text fits the width of the label's box. Canvas units.
void FitToWidth(platform::ui::Text& label, float fontSize, float minFontSize);

}  // namespace rr
