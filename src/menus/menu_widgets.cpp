/*
 * Supplies the small building blocks of the menu screens: labels, pictures, captions, pill buttons
 * and the coin counter. Each function creates its object through the ui factory, adjusts it and
 * returns a reference, so calls can be nested, as when Localized wraps AddLabel. Text and pictures
 * made here let touches through, which leaves the button's own image to catch them.
 */
#include "menus/menu_widgets.h"

#include "garage/ui_currency_balance_controller.h"
#include "menus/ui_localized_text.h"
#include "menus/ui_simple_button.h"
#include "platform/ui/text.h"
#include "progression/currency_info.h"

namespace rr::menus {

namespace {
constexpr float kCaptionHeight = 56.0f;  // canvas units
constexpr float kCaptionFontSize = 38.0f;
}  // namespace


platform::ui::Text& AddLabel(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                             const ui::Placement& placement, platform::ui::TextAnchor alignment,
                             platform::Color color) {
    platform::ui::Text& label =
        ui::AddText(parent, std::move(name), std::move(text), fontSize, placement, alignment, color, true);
    // Outline and shadow grow with the font, so large and small labels look alike: size 60 gives
    // an outline of 4.2 and a shadow 4.2 lower.
    label.OutlineWidth = fontSize * 0.07f;
    label.OutlineColor = kOutlineColor;
    label.ShadowOffset = {0.0f, -fontSize * 0.07f};
    label.RaycastTarget = false;
    return label;
}

platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                                 const ui::Placement& placement, platform::ui::TextAnchor alignment) {
    platform::ui::Text& label =
        ui::AddText(parent, std::move(name), std::move(text), fontSize, placement, alignment, kPanelTextColor, true);
    label.RaycastTarget = false;
    return label;
}

// Hands back the label it was given, so it can wrap the call that creates one.
platform::ui::Text& Localized(platform::ui::Text& label, std::string key) {
    label.GetGameObject().AddComponent<UILocalizedText>(std::move(key));
    return label;
}

platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement) {
    platform::ui::Image& image = ui::AddImage(parent, std::move(name), sprite, placement);
    image.RaycastTarget = false;
    return image;
}

platform::ui::Text& AddCaptionBelow(platform::GameObject& button, std::string key, float width, platform::Color color) {
    ui::Placement below;
    below.anchorMin = {0.5f, 0.0f};
    below.anchorMax = {0.5f, 0.0f};
    // The caption's top edge hangs from the button's bottom edge, 6 units lower, so it covers -6
    // to -62 whatever the button's height.
    below.pivot = {0.5f, 1.0f};
    below.position = {0.0f, -6.0f};
    below.size = {width, kCaptionHeight};
    platform::ui::Text& caption =
        ui::AddText(button, button.Name() + "Caption", "", kCaptionFontSize, below,
                    platform::ui::TextAnchor::MiddleCenter, color, true);
    caption.RaycastTarget = false;
    // With an empty key no UILocalizedText is attached, so nothing added here competes with the
    // text the caller sets.
    return key.empty() ? caption : Localized(caption, std::move(key));
}

UISimpleButton& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const ui::Placement& placement, std::string captionKey, float fontSize) {
    // The name is copied, not moved, because the caption's name is built from it below.
    UISimpleButton& button = AddButton<UISimpleButton>(parent, name, sprite, placement);
    platform::GameObject& object = button.GetGameObject();
    // Found on the same object because AddButton puts the button component on the image's own
    // object.
    auto* image = object.GetComponent<platform::ui::Image>();
    image->Type = platform::ui::ImageType::Sliced;
    image->Border = kPillBorder;
    // The scale is 1 at a height of 120, and a pill 132 high gets 1.1, so the rounded ends follow
    // the height.
    image->BorderScale = placement.size.y / 120.0f;
    // The pill's face is its upper part; its lower edge is the shadow.
    ui::Placement face = ui::Placement::Fill();
    face.anchorMin = {0.0f, 0.08f};
    // Narrows the caption by half the pill's height in all, to keep it off the rounded ends: a 460
    // × 132 pill leaves 394 for the word. The anchor above drops the lowest 8 %, here 10.56 units.
    face.size = {-placement.size.y * 0.5f, 0.0f};
    Localized(AddLabel(object, name + "Caption", "", fontSize, face), std::move(captionKey));
    return button;
}

platform::ui::Text& AddCoinBalance(platform::GameObject& parent, std::string name, const ui::Placement& placement) {
    platform::ui::Image& pill = ui::AddPanel(parent, name, "Sprites/UI/panel_dark", placement, 0.5f);
    pill.RaycastTarget = false;
    platform::GameObject& object = pill.GetGameObject();
    // Every inner size derives from this height, so a new placement needs no other change.
    const float h = placement.size.y;
    AddPicture(object, name + "Icon", "Sprites/UI/icon_coin",
               ui::Placement::At({0.0f, 0.5f}, {h * 0.55f, h * 0.02f}, {h * 0.62f, h * 0.62f}));
    ui::Placement text = ui::Placement::Fill();
    text.anchorMin = {0.0f, 0.0f};
    text.pivot = {0.0f, 0.5f};
    text.position = {h * 0.95f, h * 0.02f};
    // Negative because it is taken off the pill's full width: the 0.95h before the text plus 0.3h
    // after it.
    text.size = {-h * 1.25f, 0.0f};
    platform::ui::Text& label = AddLabel(object, name + "Label", "0", h * 0.46f, text,
                                         platform::ui::TextAnchor::MiddleLeft, kTextColor);
    object.AddComponent<UICurrencyBalanceController>(&label, CurrencyInfo{"Coin"}, kTextColor);
    return label;
}

}  // namespace rr::menus
