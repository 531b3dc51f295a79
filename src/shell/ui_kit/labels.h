#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/text_anchor.h"
#include "shell/ui_kit/palette.h"
#include "shell/ui_kit/placement.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

namespace rr::ui {

/// Width of a label's outline, and drop of its shadow, as a share of its font size: the menus'
/// and overlays' bold line,
inline constexpr float kMenuOutline = 0.07f;
/// and the finer one of the level's interface, which sits over the moving scene.
inline constexpr float kHudOutline = 0.06f;

/// A bold light label with a dark outline and a soft shadow, readable over any sky; lets touches
/// through.
platform::ui::Text& AddLabel(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                             const Placement& placement,
                             platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                             platform::Color color = kTextColor, float outline = kMenuOutline);
/// Bold dark text for the inside of a light panel; lets touches through.
platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text,
                                 float fontSize, const Placement& placement,
                                 platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                                 platform::Color color = kPanelTextColor);
/// The word under a round button, in panel text (named after the button + "Caption"): a box width
/// canvas units wide whose top is gap units below the button's lower edge.
platform::ui::Text& AddCaptionBelow(platform::GameObject& button, std::string text, float fontSize,
                                    float width, float gap, platform::Color color = kPanelTextColor);
/// Sets the label's font smaller when its text is wider than maxWidth canvas units (a longer language).
void FitWidth(platform::ui::Text& label, float maxWidth);

}  // namespace rr::ui
