#include "hud/controls_hint_builder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "hud/ui_controls_hint_controller.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/localize.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {
using platform::GameObject;
using platform::ui::TextAnchor;

constexpr float kPanelWidth = 940.0f;  // canvas units
constexpr float kRowHeight = 64.0f;    // as the controller's
constexpr float kTop = -58.0f;         // the title's centre below the panel's top edge
constexpr float kLabelX = 40.0f;       // left edge of the row names
constexpr float kLabelWidth = 250.0f;
constexpr float kCellWidth = 300.0f;  // the brake's and the gas's columns
constexpr float kBrakeX = kLabelX + kLabelWidth + kCellWidth * 0.5f;
constexpr float kGasX = kBrakeX + kCellWidth + 20.0f;
constexpr float kFontSize = 36.0f;
constexpr int kRows = 5;
const platform::Color kRowNameColor = platform::Color::FromHex(
    "#ffd84a");  // the HUD's gold words  // title, pedals, keys, mouse, gamepad; the footer below them

platform::ui::Text& AddLine(GameObject& parent, const std::string& name, const char* key, float fontSize,
                            float x, float y, float width, TextAnchor anchor = TextAnchor::MiddleCenter,
                            platform::Color color = ui::kTextColor) {
    platform::ui::Text& text = ui::AddLabel(
        parent, name, Localize(key), fontSize,
        ui::Placement::At({0.0f, 1.0f}, {x, y}, {width, kRowHeight - 8.0f}), anchor, color, ui::kHudOutline);
    ui::FitWidth(text, width * 0.92f);  // glyphs of a shrunk font at a small screen round wider
    return text;
}

// One way of pressing the pedals: its name, then what presses the brake and what presses the gas.
GameObject& AddRow(GameObject& panel, const std::string& name, const char* label, const char* brake,
                   const char* gas, float y) {
    GameObject& row = ui::Node(panel, name, ui::Placement::Fill());
    AddLine(row, name + "Label", label, kFontSize, kLabelX + kLabelWidth * 0.5f, y, kLabelWidth,
            TextAnchor::MiddleLeft, kRowNameColor);
    AddLine(row, name + "Brake", brake, kFontSize, kBrakeX, y, kCellWidth);
    AddLine(row, name + "Gas", gas, kFontSize, kGasX, y, kCellWidth);
    return row;
}
}  // namespace

UIControlsHintController& BuildControlsHint(GameObject& canvas, const PedalController& gas,
                                            const PedalController& brake) {
    GameObject& root = ui::Node(canvas, "ControlsHint", ui::Placement::Fill());
    const float height = -kTop + kRowHeight * static_cast<float>(kRows) + 64.0f;
    platform::ui::Image& panelImage = ui::AddPanel(
        root, "ControlsHintPanel", "Sprites/UI/panel_dark",
        ui::Placement::At({1.0f, 0.5f}, {-60.0f - kPanelWidth * 0.5f, 120.0f}, {kPanelWidth, height}), 0.6f);
    panelImage.RaycastTarget = false;
    platform::Color shade = panelImage.GetColor();
    shade.a = 0.92f;  // the road still shows through a little
    panelImage.SetColor(shade);
    GameObject& panel = panelImage.GetGameObject();
    // Grows from its top edge, so adding or removing the last row keeps the title in place.
    panelImage.GetRectTransform().Pivot = {0.5f, 1.0f};
    panelImage.GetRectTransform().AnchoredPosition.y += height * 0.5f;

    AddLine(panel, "ControlsHintTitle", "ControlsHintTitle", 46.0f, kPanelWidth * 0.5f, kTop,
            kPanelWidth - 80.0f);
    const float pedalsY = kTop - kRowHeight;
    // Each pedal's word right of its picture, the pair centred on its column.
    constexpr float kIconWidth = 34.0f;
    constexpr float kWordWidth = kCellWidth - 2.0f * (kIconWidth + 16.0f);
    for (const auto& [name, x] : {std::pair{std::string("ControlsHintBrake"), kBrakeX},
                                  std::pair{std::string("ControlsHintGas"), kGasX}}) {
        platform::ui::Text& word = AddLine(panel, name, name.c_str(), kFontSize, x, pedalsY, kWordWidth);
        const float half = std::min(word.PreferredSize().x, kWordWidth) * 0.5f;
        ui::AddPicture(panel, name + "Icon",
                       name == "ControlsHintGas" ? "Sprites/UI/pedal_gas" : "Sprites/UI/pedal_brake",
                       ui::Placement::At({0.0f, 1.0f}, {x - half - 12.0f - kIconWidth * 0.5f, pedalsY},
                                         {kIconWidth, 50}));
    }
    AddRow(panel, "ControlsHintKeys", "ControlsHintKeys", "ControlsHintKeysBrake", "ControlsHintKeysGas",
           kTop - 2.0f * kRowHeight);
    AddRow(panel, "ControlsHintMouse", "ControlsHintMouse", "ControlsHintMouseBrake", "ControlsHintMouseGas",
           kTop - 3.0f * kRowHeight);
    GameObject& pad = AddRow(panel, "ControlsHintPad", "ControlsHintPad", "ControlsHintPadBrake",
                             "ControlsHintPadGas", kTop - 4.0f * kRowHeight);
    platform::ui::Text& footer = AddLine(panel, "ControlsHintFooter", "ControlsHintFooter", 30.0f,
                                         kPanelWidth * 0.5f, kTop - 5.0f * kRowHeight, kPanelWidth - 80.0f);

    UIControlsHintControllerDef def;
    def.Panel = &panelImage.GetRectTransform();
    def.GamepadRow = &pad;
    def.Footer = &footer.GetRectTransform();
    def.GasPedal = &gas;
    def.BrakePedal = &brake;
    return root.AddComponent<UIControlsHintController>(def);
}

}  // namespace rr
