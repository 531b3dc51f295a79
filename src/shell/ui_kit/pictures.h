#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/placement.h"

namespace rr::ui {

/// A picture that lets touches through.
platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const Placement& placement);

/// Nine-slice insets of the panel pictures ("Sprites/UI/panel", "panel_dark"), natural pixels.
inline constexpr platform::ui::SliceBorder kPanelBorder{60.0f, 60.0f, 56.0f, 66.0f};
/// A rounded panel ("Sprites/UI/panel" or "panel_dark") drawn nine-sliced; borderScale shrinks its corners.
/// It catches touches, so nothing behind it answers a tap on it.
platform::ui::Image& AddPanel(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const Placement& placement, float borderScale = 1.0f);

/// A flat full-screen rectangle of the colour (clear until it is faded in) that takes every touch
/// behind a window or overlay. Graphic is the kind of rectangle: a RawImage, or an Image where a
/// controller looks for one.
template <class Graphic = platform::ui::RawImage>
Graphic& AddBackdrop(platform::GameObject& parent, std::string name,
                     platform::Color color = {0.0f, 0.0f, 0.0f, 0.0f}) {
    auto& backdrop = Node(parent, std::move(name), Placement::Fill()).AddComponent<Graphic>();
    backdrop.SetColor(color);
    return backdrop;
}

}  // namespace rr::ui
