/*
 * Makes the menus' pill buttons from the kit's pill, adding the menu's word settings, a click
 * component and the press shrink.
 */
#include "menus/menu_buttons.h"

#include "menus/ui_localized_text.h"
#include "menus/ui_simple_button.h"

namespace rr::menus {

namespace {
constexpr float kMenuPillLift = 4.8f;  // canvas units per 120 of the pill's height
constexpr float kMenuPillEnds = 0.5f;  // of the pill's height
}  // namespace

ui::PillWord MenuPillWord(std::string text, float fontSize) {
    ui::PillWord word;
    word.text = std::move(text);
    word.fontSize = fontSize;
    // Scales with the pill: at a height of 132 the lift is 4.8 × 132 / 120 = 5.28 units.
    word.lift = kMenuPillLift;
    word.ends = kMenuPillEnds;
    return word;
}

UISimpleButton& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const ui::Placement& placement, std::string captionKey, float fontSize) {
    // The word starts empty because Localized, below, attaches the component that supplies it from
    // the key.
    const ui::Pill pill = ui::AddPill(parent, std::move(name), sprite, placement, MenuPillWord("", fontSize));
    platform::GameObject& object = pill.face.GetGameObject();
    auto& button = object.AddComponent<UISimpleButton>();
    object.AddComponent<UIPressFeedback>();
    Localized(pill.word, std::move(captionKey));
    return button;
}

}  // namespace rr::menus
