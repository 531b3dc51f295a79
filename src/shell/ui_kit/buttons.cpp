#include "shell/ui_kit/buttons.h"

#include "platform/ui/text.h"
#include "shell/ui_kit/labels.h"

namespace rr::ui {

namespace {
constexpr float kPillDesignHeight = 120.0f;  // canvas units: the height the pill pictures are drawn for
constexpr float kWordShare = 0.42f;          // of the pill's height, the word's default em height
}  // namespace

Pill AddPill(platform::GameObject& parent, std::string name, std::string_view sprite,
             const Placement& placement, PillWord word) {
    platform::ui::Image& face = AddImage(parent, name, sprite, placement);
    face.Type = platform::ui::ImageType::Sliced;
    face.Border = kPillBorder;
    face.BorderScale = placement.size.y / kPillDesignHeight;
    platform::GameObject& object = face.GetGameObject();

    const float height = placement.size.y;
    const float fontSize = word.fontSize > 0.0f ? word.fontSize : height * kWordShare;
    const float lift = word.lift * height / kPillDesignHeight;
    const float ends = height * word.ends;
    Placement box = Placement::Fill();
    box.position = {0.0f, lift};
    box.size = {-ends, 0.0f};
    platform::ui::Text& label = AddLabel(object, name + "Caption", std::move(word.text), fontSize, box);
    // A long word (another language) is set smaller rather than run over the pill's ends.
    FitWidth(label, placement.size.x - ends);
    return Pill{face, label};
}

}  // namespace rr::ui
