#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/placement.h"

namespace platform::ui {
class Text;
}

namespace rr::ui {

// The buttons every screen is made of: a picture that catches the touch with the button component on
// its object. Button is the component: the engine's plain button by default, or one of the game's
// (built from args).

/// Nine-slice insets of the pill button pictures ("Sprites/UI/button_green" and the like), natural pixels.
inline constexpr platform::ui::SliceBorder kPillBorder{48.0f, 48.0f, 46.0f, 54.0f};

/// How the word sits on a pill. The pictures' lower edge is a shadow, so the word's middle sits a
/// little above the pill's.
struct PillWord {
    /// The word; empty when the caller fills it in later (a label kept in the current language).
    std::string text;
    /// Em height in canvas units; 0 takes 0.42 of the pill's height.
    float fontSize = 0.0f;
    /// Canvas units per 120 of the pill's height that the word's middle sits above the pill's.
    float lift = 4.0f;
    /// Share of the pill's height kept clear of the word at its two round ends together; a longer word
    /// is set smaller.
    float ends = 0.6f;
};

/// A pill's picture (catching the touch) and its word (named name + "Caption").
struct Pill {
    platform::ui::Image& face;
    platform::ui::Text& word;
};

/// A wide pill ("Sprites/UI/button_green", "_grey", ...), nine-sliced so its round ends keep their
/// shape at any width, with its word on it; the caller puts the button on the face's object.
Pill AddPill(platform::GameObject& parent, std::string name, std::string_view sprite,
             const Placement& placement, PillWord word);

/// A pill button: the pill above with the button component on it.
template <class Button = platform::ui::Button, class... Args>
Button& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                      const Placement& placement, PillWord word, Args&&... args) {
    const Pill pill = AddPill(parent, std::move(name), sprite, placement, std::move(word));
    return pill.face.GetGameObject().AddComponent<Button>(std::forward<Args>(args)...);
}

/// A round symbol button ("Sprites/UI/button_close"): the picture with the button component on it.
template <class Button = platform::ui::Button, class... Args>
Button& AddRoundButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                       const Placement& placement, Args&&... args) {
    platform::GameObject& object = AddImage(parent, std::move(name), sprite, placement).GetGameObject();
    return object.AddComponent<Button>(std::forward<Args>(args)...);
}

}  // namespace rr::ui
