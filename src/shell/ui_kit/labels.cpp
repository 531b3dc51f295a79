/*
 * Builds the three kinds of text label on top of AddText and shrinks any label that is too wide.
 * AddLabel adds outline and shadow, while AddPanelText leaves the text plain and AddCaptionBelow
 * only works out a box and hands it to AddPanelText. FitWidth is a separate step, called once the
 * label has its text and font size, because it measures the finished label.
 */
#include "shell/ui_kit/labels.h"

#include "platform/objects/game_object.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/nodes.h"

namespace rr::ui {

namespace {
constexpr float kCaptionHeight = 56.0f;  // canvas units
}  // namespace

platform::ui::Text& AddLabel(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                             const Placement& placement, platform::ui::TextAnchor alignment,
                             platform::Color color, float outline) {
    platform::ui::Text& label =
        AddText(parent, std::move(name), std::move(text), fontSize, placement, alignment, color, true);
    // Outline and shadow drop both scale with the font: size 50 at an outline share of 0.07 gives
    // 3.5 units each. The drop is negative because y grows upwards.
    label.OutlineWidth = fontSize * outline;
    label.OutlineColor = kOutlineColor;
    label.ShadowOffset = {0.0f, -fontSize * outline};
    label.RaycastTarget = false;
    return label;
}

platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text,
                                 float fontSize, const Placement& placement,
                                 platform::ui::TextAnchor alignment, platform::Color color) {
    platform::ui::Text& label =
        AddText(parent, std::move(name), std::move(text), fontSize, placement, alignment, color, true);
    label.RaycastTarget = false;
    return label;
}

platform::ui::Text& AddCaptionBelow(platform::GameObject& button, std::string text, float fontSize,
                                    float width, float gap, platform::Color color) {
    Placement below;
    // Both anchors sit on the middle of the button's lower edge and the pivot on the middle of the
    // box's top edge, so a gap of 10 leaves exactly 10 units between the two edges whatever the
    // button's size.
    below.anchorMin = {0.5f, 0.0f};
    below.anchorMax = {0.5f, 0.0f};
    below.pivot = {0.5f, 1.0f};
    below.position = {0.0f, -gap};
    below.size = {width, kCaptionHeight};
    return AddPanelText(button, button.Name() + "Caption", std::move(text), fontSize, below,
                        platform::ui::TextAnchor::MiddleCenter, color);
}

// Scales the font by the ratio of allowed to natural width: a word 300 wide at size 50, limited to
// 240, ends at size 40. Text that already fits is never enlarged.
void FitWidth(platform::ui::Text& label, float maxWidth) {
    const float natural = label.PreferredSize().x;
    // The second test keeps an empty, zero-width label from being divided by zero when maxWidth is
    // negative.
    if (natural > maxWidth && natural > 0.0f) label.FontSize *= maxWidth / natural;
}

}  // namespace rr::ui
