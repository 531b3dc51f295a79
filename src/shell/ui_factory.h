#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_anchor.h"

namespace platform::ui {
class Canvas;
class Image;
class Text;
class RectTransform;
}  // namespace platform::ui

namespace rr::ui {

// Where a new interface node sits in its parent: anchors, pivot, position and size in reference units.
struct Placement {
    platform::Vector2 anchorMin{0.5f, 0.5f};
    platform::Vector2 anchorMax{0.5f, 0.5f};
    platform::Vector2 pivot{0.5f, 0.5f};
    platform::Vector2 position;                ///< anchored position
    platform::Vector2 size{100.0f, 100.0f};    ///< size delta

    /// Centred on the parent's anchor point (0..1 each way) with a fixed size.
    static Placement At(platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size);
    /// Stretched over the whole parent.
    static Placement Fill();
};

/// A root canvas object with the given sorting order.
platform::GameObject& MakeCanvas(platform::GameObject& object, int sortingOrder);
platform::GameObject& MakeCanvas(std::string name, int sortingOrder);
/// A child node with a rectangle.
platform::GameObject& Node(platform::GameObject& parent, std::string name, const Placement& placement);
/// A child image of a sprite ("Sprites/UI/panel"); sliced when the sprite is a panel or button background.
platform::ui::Image& AddImage(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const Placement& placement);
/// Nine-slice insets of the panel pictures ("Sprites/UI/panel", "panel_dark"), natural pixels.
inline constexpr platform::ui::SliceBorder kPanelBorder{60.0f, 60.0f, 56.0f, 66.0f};
/// A rounded panel ("Sprites/UI/panel" or "panel_dark") drawn nine-sliced; borderScale shrinks its corners.
platform::ui::Image& AddPanel(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const Placement& placement, float borderScale = 1.0f);
/// A child text label.
platform::ui::Text& AddText(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                            const Placement& placement,
                            platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                            platform::Color color = platform::Color::White(), bool bold = true);

}  // namespace rr::ui
