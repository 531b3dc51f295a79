#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "shell/ui_factory.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace rr {

class UIActionButton;

namespace hud {

/// Colours of the level's interface.
inline const platform::Color kTextColor = platform::Color::FromHex("#fff8e7");
inline const platform::Color kOutlineColor = platform::Color::FromHex("#2b1d0e");
inline const platform::Color kRewardColor = platform::Color::FromHex("#ffd84a");
inline const platform::Color kPanelTextColor = platform::Color::FromHex("#3d2814");

/// A bold label with a dark outline and a soft shadow, readable over any sky.
platform::ui::Text& AddLabel(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                             const ui::Placement& placement,
                             platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                             platform::Color color = kTextColor);
/// Plain dark text for the inside of a light panel.
platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text,
                                 float fontSize, const ui::Placement& placement,
                                 platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter);
/// A picture that lets touches through.
platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement);
/// A round symbol button with its word underneath in panel text (the word may be empty).
UIActionButton& AddSymbolButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement, std::string caption);

}  // namespace hud
}  // namespace rr
