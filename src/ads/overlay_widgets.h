#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "shell/ui_factory.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace platform::ui

namespace rr::overlay {

// The pieces the full-screen overlays of the game are made of (the test advert, the house advert,
// the game-services dialogs): a dimming backdrop, a rounded panel with a soft shadow, dark panel text,
// bold captions with an outline, pill and round buttons, and the pop-in and pop-out animations.

/// Text on a light panel.
inline const platform::Color kPanelTextColor = platform::Color::FromHex("#3d2814");
/// Quiet text on a light panel.
inline const platform::Color kPanelMutedColor = platform::Color::FromHex("#8a7a68");
/// Caption text on a coloured button.
inline const platform::Color kCaptionColor = platform::Color::FromHex("#fff8e7");
/// Outline of a caption.
inline const platform::Color kCaptionOutline = platform::Color::FromHex("#2b1d0e");
/// Seconds the overlays take to pop in or out, on real time.
inline constexpr float kPopSeconds = 0.25f;

/// A black full-screen rectangle that takes every touch behind the overlay; alpha 0 until faded in.
platform::ui::RawImage& AddBackdrop(platform::GameObject& parent, std::string name);
/// Bold dark text for the inside of a light panel; lets touches through.
platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text,
                                 float fontSize, const ui::Placement& placement,
                                 platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                                 platform::Color color = kPanelTextColor);
/// A bold light caption with a dark outline and a soft shadow, readable on any colour.
platform::ui::Text& AddCaption(platform::GameObject& parent, std::string name, std::string text,
                               float fontSize, const ui::Placement& placement,
                               platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter);
/// Sets the label's font smaller when its text is wider than maxWidth canvas units (a longer language).
void FitWidth(platform::ui::Text& label, float maxWidth);
/// A picture that lets touches through.
platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement);
/// A pill button ("Sprites/UI/button_green", "_grey", ...) with its word on it, optionally after an icon.
platform::ui::Button& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                    std::string caption, const ui::Placement& placement,
                                    std::string_view icon = {});
/// A round symbol button ("Sprites/UI/button_close").
platform::ui::Button& AddRoundButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                     const ui::Placement& placement);

/// Fades the backdrop to alpha and grows the panel from nothing with a slight overshoot, on real time.
void PopIn(platform::GameObject& panel, platform::ui::RawImage& backdrop, float alpha,
           float seconds = kPopSeconds);
/// Fades the backdrop out and shrinks the panel away on real time, then runs done (unless the panel's
/// object is gone by then).
void PopOut(platform::GameObject& panel, platform::ui::RawImage& backdrop, std::function<void()> done,
            float seconds = kPopSeconds);

}  // namespace rr::overlay
