#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/ui/text_anchor.h"
#include "shell/ui_kit/placement.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace rr::ui {

// The bare pieces every screen is made of; the widgets (labels.h, pictures.h, buttons.h) give them
// the game's look.

/// A root canvas object with the given sorting order.
platform::GameObject& MakeCanvas(platform::GameObject& object, int sortingOrder);
platform::GameObject& MakeCanvas(std::string name, int sortingOrder);
/// A child node with a rectangle.
platform::GameObject& Node(platform::GameObject& parent, std::string name, const Placement& placement);
/// A child image of a sprite ("Sprites/UI/panel"), drawn simple and catching touches.
platform::ui::Image& AddImage(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const Placement& placement);
/// A child text label.
platform::ui::Text& AddText(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                            const Placement& placement,
                            platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                            platform::Color color = platform::Color::White(), bool bold = true);

}  // namespace rr::ui
