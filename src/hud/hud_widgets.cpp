/*
 * Wraps the ui factory calls with the level's look: colours, outline and whether a touch passes
 * through. Labels, panel texts and pictures give touches up, while the symbol button's image keeps
 * the factory's setting because it is what the finger has to hit. Captions are made with
 * AddPanelText, so a change to that style reaches the buttons as well.
 */
#include "hud/hud_widgets.h"

#include "hud/ui_action_button.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rr::hud {

namespace {
constexpr float kCaptionHeight = 56.0f;  // canvas units
}  // namespace


platform::ui::Text& AddLabel(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                             const ui::Placement& placement, platform::ui::TextAnchor alignment,
                             platform::Color color) {
    platform::ui::Text& label =
        ui::AddText(parent, std::move(name), std::move(text), fontSize, placement, alignment, color, true);
    // Outline and shadow scale with the font, so the look holds at different sizes: at font size
    // 50 both are 3 units, with the shadow falling straight down.
    label.OutlineWidth = fontSize * 0.06f;
    label.OutlineColor = kOutlineColor;
    label.ShadowOffset = {0.0f, -fontSize * 0.06f};
    label.RaycastTarget = false;
    return label;
}

platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text,
                                 float fontSize, const ui::Placement& placement,
                                 platform::ui::TextAnchor alignment) {
    platform::ui::Text& label = ui::AddText(parent, std::move(name), std::move(text), fontSize, placement,
                                            alignment, kPanelTextColor, true);
    label.RaycastTarget = false;
    return label;
}

platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement) {
    platform::ui::Image& image = ui::AddImage(parent, std::move(name), sprite, placement);
    image.RaycastTarget = false;
    return image;
}

UIActionButton& AddSymbolButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement, std::string caption) {
    // The name is copied here, not moved, because the caption's name is built from it below.
    platform::ui::Image& image = ui::AddImage(parent, name, sprite, placement);
    platform::GameObject& object = image.GetGameObject();
    auto& button = object.AddComponent<UIActionButton>();
    if (!caption.empty()) {
        // The word hangs under the symbol and is not part of the touch target.
        ui::Placement below;
        // Anchored at the button's bottom middle and held by its own top middle, the caption
        // starts 8 units under the button. Below a 160 wide button it is 280 wide, which leaves
        // room for longer words.
        below.anchorMin = {0.5f, 0.0f};
        below.anchorMax = {0.5f, 0.0f};
        below.pivot = {0.5f, 1.0f};
        below.position = {0.0f, -8.0f};
        below.size = {placement.size.x + 120.0f, kCaptionHeight};
        AddPanelText(object, name + "Caption", std::move(caption), 40.0f, below);
    }
    return button;
}

}  // namespace rr::hud
