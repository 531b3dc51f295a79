/*
 * Builds the object tree that an AdsFrameController drives. BuildFrame is handed to the template
 * as a function, not called here. It makes the visible parts first, gathers their pointers in the
 * controller's definition, adds the controller once that is complete, and finally connects the two
 * buttons to it.
 */
#include "ads/ads_frame_template.h"

#include "ads/ads_frame_controller.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "shell/ui_kit/buttons.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {
constexpr float kFrameCornerScale = 0.5f;      // the panel's corners at half size: a slim frame
constexpr float kCloseSize = 112.0f;           // canvas units, the close control's touch target
constexpr float kCloseInset = 22.0f;           // canvas units from the frame's corner to the control's centre
constexpr float kPicturePressedScale = 0.98f;  // the picture gives a little under the finger

void BuildFrame(platform::GameObject& root) {
    ui::MakeCanvas(root, kAdsFrameSortingOrder);
    AdsFrameControllerDef def;
    def.Bg = &ui::AddBackdrop(root, "Backdrop");

    // The 800 x 400 size only holds until Show computes the real one from the picture.
    platform::ui::Image& frame =
        ui::AddPanel(root, "Frame", "Sprites/UI/panel",
                          ui::Placement::At({0.5f, 0.5f}, {0, 0}, {800, 400}), kFrameCornerScale);
    def.Frame = &frame;
    platform::GameObject& frameObject = frame.GetGameObject();

    ui::Placement inside = ui::Placement::Fill();
    // The negative size insets the picture from the frame it fills, by 56 units in each direction
    // with a border of 28. It therefore follows when Show resizes the frame, provided the
    // controller gets this same FrameBorder.
    inside.size = {-2.0f * def.FrameBorder.x, -2.0f * def.FrameBorder.y};
    auto& picture = ui::Node(frameObject, "AdsImage", inside).AddComponent<platform::ui::Image>();
    auto& tap = picture.GetGameObject().AddComponent<platform::ui::Button>();
    tap.SetTargetGraphic(&picture);
    tap.PressedScale = kPicturePressedScale;
    def.AdsImage = &picture;

    // The centre lies 22 units inside the corner and half the control is 56, so it reaches 34
    // units beyond the frame.
    ui::Placement corner =
        ui::Placement::At({1.0f, 1.0f}, {-kCloseInset, -kCloseInset}, {kCloseSize, kCloseSize});
    platform::ui::Button& close =
        ui::AddRoundButton(frameObject, "AdsClose", "Sprites/UI/button_close", corner);

    auto& controller = root.AddComponent<AdsFrameController>(def);
    // Both handlers refer to the controller on the root. The buttons sit below that same root, so
    // they belong to one tree with it.
    tap.OnClick.Subscribe([&controller] { controller.ProcessCilck(); });
    close.OnClick.Subscribe([&controller] { controller.Hide(); });
}
}  // namespace

platform::ObjectTemplate AdsFrameTemplate() {
    return platform::ObjectTemplate{"AdsFrame", BuildFrame};
}

}  // namespace rr
