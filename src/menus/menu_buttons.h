#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "menus/ui_press_feedback.h"
#include "platform/objects/game_object.h"
#include "shell/ui_kit/buttons.h"

namespace rr {

class UISimpleButton;

namespace menus {

/// A menu button: the kit's round button with the button component built from args, and the small
/// shrink while it is held.
template <class Button, class... Args>
Button& AddButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                  const ui::Placement& placement, Args&&... args) {
    Button& button =
        ui::AddRoundButton<Button>(parent, std::move(name), sprite, placement, std::forward<Args>(args)...);
    button.GetGameObject().template AddComponent<UIPressFeedback>();
    return button;
}

/// A menu pill button ("Sprites/UI/button_green" and the like) whose word, of the key, stays in the
/// current language; it shrinks a little while held.
UISimpleButton& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const ui::Placement& placement, std::string captionKey, float fontSize = 48.0f);
/// The word on a menu pill: set a little higher than the overlays', and fitted by the localiser
/// between ends half the pill's height apart.
ui::PillWord MenuPillWord(std::string text, float fontSize);

}  // namespace menus
}  // namespace rr
