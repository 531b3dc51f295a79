#pragma once

#include <string>
#include <string_view>

#include "menus/ui_press_feedback.h"
#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "shell/ui_factory.h"

namespace platform::ui {
class Text;
}

namespace rr {

class UISimpleButton;

namespace menus {

/// Colours of the menu screens.
inline const platform::Color kTextColor = platform::Color::FromHex("#fff8e7");
inline const platform::Color kOutlineColor = platform::Color::FromHex("#2b1d0e");
inline const platform::Color kPanelTextColor = platform::Color::FromHex("#3d2814");

/// Nine-slice insets of the pill button backgrounds ("button_green" and the like), natural pixels.
inline constexpr platform::ui::SliceBorder kPillBorder{48.0f, 48.0f, 46.0f, 54.0f};

/// A bold light label with a dark outline and a soft shadow, readable over the sky.
platform::ui::Text& AddLabel(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                             const ui::Placement& placement,
                             platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                             platform::Color color = kTextColor);
/// Bold dark text for the inside of a light panel.
platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                                 const ui::Placement& placement,
                                 platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter);
/// Keeps a label in the current language (see UILocalizedText); returns the label.
platform::ui::Text& Localized(platform::ui::Text& label, std::string key);
/// A picture that lets touches through.
platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement);

/// A button: its picture (catching the touch), the button component built from args, and the
/// small shrink while it is held.
template <class Button, class... Args>
Button& AddButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                  const ui::Placement& placement, Args&&... args) {
    platform::GameObject& object = ui::AddImage(parent, std::move(name), sprite, placement).GetGameObject();
    Button& button = object.AddComponent<Button>(std::forward<Args>(args)...);
    object.AddComponent<UIPressFeedback>();
    return button;
}

/// A caption under a round symbol button, in panel text, kept in the current language (an empty
/// key leaves the text to the caller).
platform::ui::Text& AddCaptionBelow(platform::GameObject& button, std::string key, float width,
                                    platform::Color color = kPanelTextColor);
/// A wide pill button ("Sprites/UI/button_green" and the like) with a localised caption.
UISimpleButton& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const ui::Placement& placement, std::string captionKey, float fontSize = 48.0f);
/// The coin counter: a dark pill with the coin icon and the balance of "Coin", which flashes on
/// every change (UICurrencyBalanceController). The label is named name + "Label".
platform::ui::Text& AddCoinBalance(platform::GameObject& parent, std::string name, const ui::Placement& placement);

}  // namespace menus
}  // namespace rr
