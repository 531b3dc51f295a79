/*
 * Specialises the plain image from AddImage, either as a decoration that ignores touches or as a
 * nine-sliced panel.
 */
#include "shell/ui_kit/pictures.h"

namespace rr::ui {

platform::ui::Image& AddPicture(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const Placement& placement) {
    platform::ui::Image& image = AddImage(parent, std::move(name), sprite, placement);
    image.RaycastTarget = false;
    return image;
}

platform::ui::Image& AddPanel(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const Placement& placement, float borderScale) {
    // RaycastTarget is left as AddImage gives it; switching it off here would let taps reach
    // whatever lies behind the panel.
    platform::ui::Image& image = AddImage(parent, std::move(name), sprite, placement);
    image.Type = platform::ui::ImageType::Sliced;
    image.Border = kPanelBorder;
    image.BorderScale = borderScale;
    return image;
}

}  // namespace rr::ui
