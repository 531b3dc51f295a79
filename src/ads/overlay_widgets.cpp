/*
 * Builds the widgets of the full-screen overlays on top of the ui factory and animates their
 * opening and closing. The pill button is the composite one: it lays a caption and an optional
 * icon over a sliced face and takes its font, icon and border sizes from the pill's height.
 * Captions, panel texts and pictures refuse raycasts, so a touch on them reaches the button or
 * backdrop underneath. The backdrop starts transparent and is faded by PopIn and PopOut together
 * with the panel.
 */
#include "ads/overlay_widgets.h"

#include <utility>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace rr::overlay {

namespace {
// Insets of the nine-slice pictures, natural pixels (see Sprites/UI/README.md).
constexpr platform::ui::SliceBorder kPillBorder{48.0f, 48.0f, 46.0f, 54.0f};
// The pill's face sits a little above the middle of its picture (its shadow is below).
constexpr float kPillFaceLift = 4.0f;  // canvas units per 120 units of height
constexpr float kIconGap = 16.0f;      // canvas units between a pill's icon and its word
}  // namespace

platform::ui::RawImage& AddBackdrop(platform::GameObject& parent, std::string name) {
    platform::GameObject& node = ui::Node(parent, std::move(name), ui::Placement::Fill());
    auto& backdrop = node.AddComponent<platform::ui::RawImage>();
    // Black with alpha 0: the pop animations change only the alpha, so the colour set here is the
    // one that shows.
    backdrop.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    return backdrop;
}


platform::ui::Text& AddPanelText(platform::GameObject& parent, std::string name, std::string text,
                                 float fontSize, const ui::Placement& placement,
                                 platform::ui::TextAnchor alignment, platform::Color color) {
    platform::ui::Text& label =
        ui::AddText(parent, std::move(name), std::move(text), fontSize, placement, alignment, color, true);
    label.RaycastTarget = false;
    return label;
}

platform::ui::Text& AddCaption(platform::GameObject& parent, std::string name, std::string text,
                               float fontSize, const ui::Placement& placement,
                               platform::ui::TextAnchor alignment) {
    platform::ui::Text& label = ui::AddText(parent, std::move(name), std::move(text), fontSize, placement,
                                            alignment, kCaptionColor, true);
    // Outline and shadow follow the font size given here, 3.5 units each at size 50. FitWidth
    // later changes FontSize alone, so a shrunk caption keeps them.
    label.OutlineWidth = fontSize * 0.07f;
    label.OutlineColor = kCaptionOutline;
    label.ShadowOffset = {0.0f, -fontSize * 0.07f};
    label.RaycastTarget = false;
    return label;
}

void FitWidth(platform::ui::Text& label, float maxWidth) {
    const float natural = label.PreferredSize().x;
    // Width is taken to grow in proportion to the font size, so one step is enough: 300 units at
    // size 50 with a limit of 240 gives size 40. A label that already fits is left alone, and a
    // width of zero never reaches the division.
    if (natural > maxWidth && natural > 0.0f) label.FontSize *= maxWidth / natural;
}

platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement) {
    platform::ui::Image& image = ui::AddImage(parent, std::move(name), sprite, placement);
    image.RaycastTarget = false;
    return image;
}

platform::ui::Button& AddPillButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                    std::string caption, const ui::Placement& placement,
                                    std::string_view icon) {
    // The name is copied here, not moved, because the names of the caption and icon are built from
    // it below.
    platform::ui::Image& face = ui::AddImage(parent, name, sprite, placement);
    face.Type = platform::ui::ImageType::Sliced;
    face.Border = kPillBorder;
    // The borders are in the picture's own pixels, so they are scaled with the pill: 1 at a height
    // of 120, 0.5 at 60.
    face.BorderScale = placement.size.y / 120.0f;
    platform::GameObject& object = face.GetGameObject();
    auto& button = object.AddComponent<platform::ui::Button>();
    button.SetTargetGraphic(&face);

    const float fontSize = placement.size.y * 0.42f;
    const float lift = kPillFaceLift * placement.size.y / 120.0f;
    const float iconSize = placement.size.y * 0.56f;
    ui::Placement word = ui::Placement::Fill();
    word.position = {0.0f, lift};
    platform::ui::Text& label = AddCaption(object, name + "Caption", std::move(caption), fontSize, word);
    // A long word (another language) is set smaller rather than run over the pill's ends.
    FitWidth(label, placement.size.x - placement.size.y * 0.6f - (icon.empty() ? 0.0f : iconSize + kIconGap));
    if (!icon.empty()) {
        // The icon before the word, the pair centred on the pill.
        const float wordWidth = label.PreferredSize().x;
        // The word is measured after FitWidth, so a shrunk one is centred by its final width. At
        // height 120 with a word 200 wide, the icon is 67.2 and the total 283.2: the icon spans
        // -141.6 to -74.4 and the word -58.4 to 141.6, which leaves the gap of 16 between them.
        const float total = iconSize + kIconGap + wordWidth;
        platform::ui::RectTransform& rect = label.GetRectTransform();
        // The label was made to fill the pill; pinned to the middle, it can be placed by an offset
        // from there.
        rect.AnchorMin = rect.AnchorMax = {0.5f, 0.5f};
        rect.SizeDelta = {wordWidth + 8.0f, placement.size.y};
        rect.AnchoredPosition = {(iconSize + kIconGap) * 0.5f, lift};
        AddPicture(
            object, name + "Icon", icon,
            ui::Placement::At({0.5f, 0.5f}, {-total * 0.5f + iconSize * 0.5f, lift}, {iconSize, iconSize}));
    }
    return button;
}

platform::ui::Button& AddRoundButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                     const ui::Placement& placement) {
    platform::ui::Image& face = ui::AddImage(parent, std::move(name), sprite, placement);
    auto& button = face.GetGameObject().AddComponent<platform::ui::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

void PopIn(platform::GameObject& panel, platform::ui::RawImage& backdrop, float alpha, float seconds) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    backdrop.SetAlpha(0.0f);
    platform::ui::TweenAlpha(backdrop, alpha, seconds).SetRealTime();
    panel.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    tweens.Scale(panel, {1.0f, 1.0f, 1.0f}, seconds).SetEase(platform::Ease::OutBack).SetRealTime();
}

void PopOut(platform::GameObject& panel, platform::ui::RawImage& backdrop, std::function<void()> done,
            float seconds) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    // Stops a pop-in that has not finished, which would otherwise work against the tweens started
    // below.
    tweens.CancelAllOf(panel);
    tweens.CancelAllOf(backdrop.GetGameObject());
    platform::ui::TweenAlpha(backdrop, 0.0f, seconds).SetRealTime();
    tweens.Scale(panel, {0.0f, 0.0f, 1.0f}, seconds)
        .SetEase(platform::Ease::OutQuad)
        .SetRealTime()
        .OnComplete(std::move(done));
}

}  // namespace rr::overlay
