/*
 * Assembles the garage's interface and wires it to its controllers. Each helper builds one part
 * under a parent node; the parts with a controller of their own collect pointers to their widgets
 * in a def struct and pass it on when the component is added. BuildGarageScreen gathers the
 * results in one larger def and creates the screen's controller last, once those pointers are set.
 * The world must already be built, since the car selector takes its spawn object. Positions derive
 * from shared constants, so a changed size moves the parts that depend on it.
 */
#include "garage/garage_screen_builder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "garage/garage_world_builder.h"
#include "garage/ui_car_panel_controller.h"
#include "garage/ui_car_selector.h"
#include "garage/ui_garage_panel_controller.h"
#include "garage/ui_upgrade_button.h"
#include "garage/ui_upgrade_panel_controller.h"
#include "menus/coin_balance.h"
#include "menus/menu_buttons.h"
#include "menus/ui_goto_scene_button.h"
#include "menus/ui_localized_text.h"
#include "menus/ui_press_feedback.h"
#include "menus/ui_simple_button.h"
#include "menus/ui_start_button.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite.h"
#include "platform/scenes/scene.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "progression/upgrade_type.h"
#include "shell/localize.h"
#include "shell/scene_names.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::ui::Image;
using platform::ui::Text;
using platform::ui::TextAnchor;
using ui::Placement;

// ---- look -----------------------------------------------------------------------------------------

const Color kGold = Color::FromHex("#ffd54a");
const Color kPanelText = Color::FromHex("#ece6f7");
const Color kHintColour = Color::FromHex("#a8e27a");
const Color kSelectedCategory = Color::FromHex("#ffc23d");
const Color kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};

constexpr float kMargin = 24.0f;        // canvas units from the screen's edges
constexpr float kRoundButton = 128.0f;  // back, previous and next
constexpr float kStartButton = 200.0f;

// The car panel and the upgrade panel, in the same place at the top. At most 740 wide, so that the
// back button and the coins fit beside it on a 4:3 screen; three lines of description in both
// languages.
constexpr Vector2 kInfoPanelSize{740.0f, 300.0f};
constexpr float kInfoPanelTop = 16.0f;  // below the screen's top
constexpr float kPanelInset = 44.0f;    // texts from the panel's left and right edges
constexpr float kTitleTop = 20.0f;      // below the panel's top edge
constexpr float kTitleHeight = 60.0f;
constexpr float kTitleFontSize = 48.0f;
// Taken off the upgrade panel's title width, so that title and counter share one line without
// overlapping.
constexpr float kCounterWidth = 200.0f;      // the upgrade panel's "bought/total" beside its title
constexpr float kDescriptionTop = 84.0f;     // below the panel's top edge
// The description ends 84 + 96 = 180 below the panel's top. The buy button, 96 high and centred 66
// above the bottom of a 300 high panel, begins at 186, so only 6 units are free between them.
constexpr float kDescriptionHeight = 96.0f;  // three lines
constexpr float kDescriptionFontSize = 26.0f;
constexpr float kPanelBottomRow = 66.0f;  // centre of the price and the buy button above the panel's bottom
constexpr float kPriceFontSize = 40.0f;
constexpr float kHintFontSize = 32.0f;

// The row of category buttons under the panels; the tallest display car stays below it.
constexpr Vector2 kCategoryButtonSize{190.0f, 160.0f};
constexpr float kCategoryRowGap = 8.0f;      // between the info panel and the row
constexpr float kCategoryRowPadding = 5.0f;  // the row's own top and bottom padding
constexpr int kMarksPerButton = 5;           // the longest ladder of the catalogue has 6 entries
constexpr float kMarkSize = 24.0f;

// The display car, as the garage world puts it on the screen.
constexpr float kTurntableCanvasY = 200.0f;  // the turntable's centre line above the screen's bottom
// Added to kTurntableCanvasY this gives 350 above the screen's bottom, the common centre line of
// the lock and the previous and next buttons.
constexpr float kCarMiddleHeight = 150.0f;   // a display car's middle above the turntable

// The buy buttons of both panels, at the panel's lower right.
const Placement kActionButton{
    {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {-36.0f, kPanelBottomRow}, {300.0f, 96.0f}};
constexpr float kActionFontSize = 42.0f;

// Uses one point for both anchors, so the node keeps the given size instead of stretching with its
// parent. The y axis points up: an offset from a top anchor has to be negative to move down into
// the parent.
Placement Box(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    return Placement{anchor, anchor, pivot, position, size};
}

// Running text on a dark panel: regular weight with a soft shadow.
Text& BodyText(GameObject& parent, std::string name, float size, const Placement& placement) {
    // Created empty; the text is set later through the pointer handed to the panel's controller.
    Text& label =
        ui::AddText(parent, std::move(name), "", size, placement, TextAnchor::UpperLeft, kPanelText, false);
    label.ShadowOffset = {0.0f, -2.0f};
    label.ShadowColor = kTextShadow;
    label.WordWrap = true;
    // The label must not catch presses meant for what lies beneath it.
    label.RaycastTarget = false;
    return label;
}

// The frame and fixed texts both panels share; returns the panel object.
struct InfoPanel {
    // Plain pointers into the canvas hierarchy, which owns the objects; the struct only carries
    // them from MakeInfoPanel to the panel's builder.
    GameObject* Object = nullptr;
    Text* Title = nullptr;
    Text* Description = nullptr;
    Text* Price = nullptr;
};

// Builds the frame, title, description and price with empty texts. Only the name and the title's
// width differ between the panels: 740 - 2 * 44 = 652 for the car panel, and 200 less, 452, where
// a counter stands beside the title.
InfoPanel MakeInfoPanel(GameObject& canvas, std::string name, float titleWidth) {
    InfoPanel panel;
    Image& frame = ui::AddPanel(canvas, std::move(name), "Sprites/UI/panel_dark",
                                   Box({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kInfoPanelTop}, kInfoPanelSize));
    frame.RaycastTarget = false;
    GameObject& object = frame.GetGameObject();
    panel.Object = &object;
    panel.Title =
        &ui::AddLabel(object, "Title", "", kTitleFontSize,
                      Box({0.0f, 1.0f}, {0.0f, 1.0f}, {kPanelInset, -kTitleTop}, {titleWidth, kTitleHeight}),
                      TextAnchor::MiddleLeft, kGold);
    panel.Description = &BodyText(object, "Description", kDescriptionFontSize,
                                  Box({0.0f, 1.0f}, {0.0f, 1.0f}, {kPanelInset, -kDescriptionTop},
                                      {kInfoPanelSize.x - 2.0f * kPanelInset, kDescriptionHeight}));
    // The price starts at 44 + 58 = 102 from the panel's left edge, which leaves room for the
    // coin: centred 32 to the left of that and 52 wide, it spans 44 to 96 and so lines up with the
    // title. The price box ends at 402, just before the buy button, which spans 404 to 704 of the
    // 740 units.
    panel.Price = &ui::AddLabel(
        object, "Price", "", kPriceFontSize,
        Box({0.0f, 0.0f}, {0.0f, 0.5f}, {kPanelInset + 58.0f, kPanelBottomRow}, {300.0f, 60.0f}),
        TextAnchor::MiddleLeft, kGold);
    // The coin goes before the price and hides with it.
    ui::AddPicture(panel.Price->GetGameObject(), "Coin", "Sprites/UI/icon_coin",
                   Box({0.0f, 0.5f}, {0.5f, 0.5f}, {-32.0f, 0.0f}, {52.0f, 52.0f}));
    return panel;
}

// ---- parts of the screen ----------------------------------------------------------------------

UICarPanelController& BuildCarPanel(GameObject& canvas) {
    const InfoPanel panel = MakeInfoPanel(canvas, "CarPanel", kInfoPanelSize.x - 2.0f * kPanelInset);
    UISimpleButton& unlock = menus::AddPillButton(*panel.Object, "GarageUnlock", "Sprites/UI/button_green",
                                                  kActionButton, "GarageUnlock", kActionFontSize);
    // The hint's box lies in the same row as the price and the buy button and overlaps both, so it
    // is meant to be seen in their place and not beside them.
    Text& hint = ui::AddLabel(*panel.Object, "OwnedHint", Localize("GarageOwnedHint"), kHintFontSize,
                              Box({0.0f, 0.0f}, {0.0f, 0.5f}, {kPanelInset, kPanelBottomRow},
                                  {kInfoPanelSize.x - 2.0f * kPanelInset, 60.0f}),
                              TextAnchor::MiddleLeft, kHintColour);
    // The key is given twice, for the initial text above and for the localized component here;
    // both have to stay the same.
    menus::Localized(hint, "GarageOwnedHint");
    UICarPanelControllerDef def;
    // The controller gets the hint's object and not its text, because the wording is fixed here
    // and only its visibility is left to decide.
    def.OwnedHint = &hint.GetGameObject();
    def.TitleLabel = panel.Title;
    def.DescriptionLabel = panel.Description;
    def.PriceLabel = panel.Price;
    def.UnlockButton = &unlock;
    // The def is passed while the component is created, so its fields have to be filled before
    // this call.
    return panel.Object->AddComponent<UICarPanelController>(def);
}

UIUpgradePanelController& BuildUpgradePanel(GameObject& canvas) {
    // With 452 units the title spans 44 to 496 and the right-aligned counter 496 to 696, which
    // together fill the width between the insets.
    const InfoPanel panel =
        MakeInfoPanel(canvas, "UpgradePanel", kInfoPanelSize.x - 2.0f * kPanelInset - kCounterWidth);
    Text& counter = ui::AddLabel(
        *panel.Object, "Counter", "", kTitleFontSize,
        Box({1.0f, 1.0f}, {1.0f, 1.0f}, {-kPanelInset, -kTitleTop}, {kCounterWidth, kTitleHeight}),
        TextAnchor::MiddleRight);
    UISimpleButton& buy = menus::AddPillButton(*panel.Object, "GarageBuyUpgrade", "Sprites/UI/button_green",
                                               kActionButton, "GarageBuy", kActionFontSize);
    UIUpgradePanelControllerDef def;
    def.TitleLabel = panel.Title;
    def.DescriptionLabel = panel.Description;
    def.CounterLabel = &counter;
    def.PriceLabel = panel.Price;
    def.UpgradeButton = &buy;
    return panel.Object->AddComponent<UIUpgradePanelController>(def);
}

// The views point to string literals, so they stay valid after the return. The switch has no
// default, which lets a compiler warn when a new upgrade type has no icon; None ends in the empty
// path.
std::string_view CategoryIcon(UpgradeType type) {
    switch (type) {
        case UpgradeType::Engine:
            return "Sprites/UI/upgrade_engine";
        case UpgradeType::Transmission:
            return "Sprites/UI/upgrade_transmission";
        case UpgradeType::Suspension:
            return "Sprites/UI/upgrade_suspension";
        case UpgradeType::Wheels:
            return "Sprites/UI/upgrade_wheels";
        case UpgradeType::Breaks:
            return "Sprites/UI/upgrade_breaks";
        case UpgradeType::Fuel:
            return "Sprites/UI/upgrade_fuel";
        case UpgradeType::None:
            break;
    }
    return "";
}

// Returns null when the sprite cannot be loaded. The returned pointer shares ownership of the
// texture, so the texture outlives the local sprite.
std::shared_ptr<platform::Texture> TextureOf(std::string_view sprite) {
    const std::shared_ptr<platform::Sprite> loaded = platform::Sprite::Load(sprite);
    return loaded != nullptr ? loaded->texture : nullptr;
}

// Builds one button from top to bottom: icon, row of marks, price. In a height of 160, measured
// from the bottom, the icon takes 76 to 150, the marks 48 to 72 and the price 7 to 47. The parts
// almost touch, so enlarging one means moving the others.
UIUpgradeButton& BuildCategoryButton(GameObject& row, UpgradeType type) {
    // The object's name contains ToString(type), and automation finds the button by it, so
    // changing that text changes the name scripts must use. The horizontal position is left at 0
    // because the row's layout group places the button.
    Image& background =
        ui::AddPanel(row, "UpgradeButton_" + std::string(ToString(type)), "Sprites/UI/panel",
                        Box({0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kCategoryButtonSize), 0.5f);
    GameObject& object = background.GetGameObject();

    UIUpgradeButtonDef def;
    def.UpgradeType = type;
    // Both textures go into the def so that the button can switch a mark between them; the loop
    // below also reads ToggleInactive, so it has to be set first.
    def.ToggleActive = TextureOf("Sprites/UI/upgrade_mark_on");
    def.ToggleInactive = TextureOf("Sprites/UI/upgrade_mark_off");
    def.SelectedColor = kSelectedCategory;
    Image& icon = ui::AddPicture(object, "Icon", CategoryIcon(type),
                                 Box({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {74.0f, 74.0f}));
    icon.PreserveAspect = true;
    def.Icon = &icon;

    GameObject& marks =
        ui::Node(object, "Marks", Box({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 60.0f}, {0.0f, kMarkSize}));
    // Places the marks side by side: five of 24 with four gaps of 5 make 140 units, which fits the
    // button's 190.
    auto& layout = marks.AddComponent<platform::ui::HorizontalLayoutGroup>();
    layout.Spacing = 5.0f;
    for (int i = 0; i < kMarksPerButton; ++i) {
        GameObject& mark = ui::Node(marks, "Mark_" + std::to_string(i),
                                    Box({0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kMarkSize, kMarkSize}));
        auto& image = mark.AddComponent<platform::ui::RawImage>();
        // A press on a mark should reach the button behind it.
        image.RaycastTarget = false;
        // Each mark starts as not bought, until the button's state is shown.
        image.SetTexture(def.ToggleInactive);
        // Toggles keeps the marks in creation order, so index 0 is Mark_0.
        def.Toggles.push_back(&image);
    }

    Text& price = ui::AddPanelText(object, "Price", "", 30.0f,
                                   Box({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 27.0f}, {176.0f, 40.0f}));
    def.PriceLabel = &price;

    // Moves the def into the component, so nothing may be read from it afterwards; the marks and
    // the price label have to be in it by now.
    auto& button = object.AddComponent<UIUpgradeButton>(std::move(def));
    object.AddComponent<UIPressFeedback>();
    return button;
}

// Returns the row and appends its buttons to the caller's vector, without clearing it first. The
// order in the vector is the order of the children in the row.
GameObject& BuildCategoryRow(GameObject& canvas, std::vector<UIUpgradeButton*>& buttons) {
    // 16 + 300 + 8 = 324 below the screen's top; with a height of 160 + 2 * 5 = 170 the row ends
    // at 494.
    const float top = kInfoPanelTop + kInfoPanelSize.y + kCategoryRowGap;
    GameObject& row = ui::Node(canvas, "UpgradeCategoryPanel",
                               Box({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top},
                                   {0.0f, kCategoryButtonSize.y + 2.0f * kCategoryRowPadding}));
    row.AddComponent<platform::ui::HorizontalLayoutGroup>();  // spacing and padding follow the screen's shape
    // Follows kUpgradeLadderOrder, so a type gets a button only if it is listed there.
    for (const UpgradeType type : kUpgradeLadderOrder) buttons.push_back(&BuildCategoryButton(row, type));
    return row;
}

// The offsets reduce the usual margin: the box sits 24 - 10 = 14 from the right edge and 24 - 14 =
// 10 from the top.
void BuildCoinCounter(GameObject& canvas) {
    menus::AddCoinBalance(
        canvas, "GarageCoins",
        Box({1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin + 10.0f, -kMargin + 14.0f}, {330.0f, 104.0f}));
}

GameObject& BuildLocker(GameObject& canvas) {
    // The node itself has no picture; the lock is a child filling it, so switching this one object
    // hides or shows the whole overlay.
    GameObject& locker = ui::Node(
        canvas, "GarageLocker",
        Box({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kTurntableCanvasY + kCarMiddleHeight}, {160.0f, 160.0f}));
    ui::AddPicture(locker, "Lock", "Sprites/UI/icon_lock", ui::Placement::Fill());
    return locker;
}

}  // namespace

// Call it after BuildGarageWorld and with that function's result, because world.Spawn goes to the
// car selector. The returned reference belongs to an object of the scene.
UIGaragePanelController& BuildGarageScreen(platform::Scene& scene, const GarageWorld& world) {
    GameObject& canvas = ui::MakeCanvas(scene.CreateObject("GarageCanvas"), 0);

    UIGaragePanelControllerDef def;
    def.Locker = &BuildLocker(canvas);
    def.CarPanel = &BuildCarPanel(canvas);
    def.UpgradePanel = &BuildUpgradePanel(canvas);
    // Fills two fields of the def at once: the row is returned, and its buttons are appended to
    // UpgradeButtons through the reference.
    def.UpgradeCategoryPanel = &BuildCategoryRow(canvas, def.UpgradeButtons);

    // The same 350 as the lock's centre, so the arrows stand level with the middle of the car.
    const float navY = kTurntableCanvasY + kCarMiddleHeight;
    def.PreviousButton = &menus::AddButton<UISimpleButton>(
                              canvas, "GaragePrev", "Sprites/UI/button_prev",
                              Box({0.0f, 0.0f}, {0.0f, 0.5f}, {kMargin, navY}, {kRoundButton, kRoundButton}))
                              .GetGameObject();
    def.NextButton = &menus::AddButton<UISimpleButton>(
                          canvas, "GarageNext", "Sprites/UI/button_next",
                          Box({1.0f, 0.0f}, {1.0f, 0.5f}, {-kMargin, navY}, {kRoundButton, kRoundButton}))
                          .GetGameObject();
    // Anchored and pivoted at the lower right corner, it covers 24 to 224 above the bottom; the
    // next button above it begins at 350 - 64 = 286, so the two stay apart.
    def.StartButton = &menus::AddButton<UIStartButton>(
                           canvas, "GarageStart", "Sprites/UI/button_play",
                           Box({1.0f, 0.0f}, {1.0f, 0.0f}, {-kMargin, kMargin}, {kStartButton, kStartButton}))
                           .GetGameObject();
    // Not part of the def: the button is given its target scene here and needs nothing from the
    // screen's controller.
    menus::AddButton<UIGotoSceneButton>(
        canvas, "GarageBack", "Sprites/UI/button_back",
        Box({0.0f, 1.0f}, {0.0f, 1.0f}, {kMargin, -kMargin}, {kRoundButton, kRoundButton}),
        std::string(scenes::kLevelMenu), false);
    BuildCoinCounter(canvas);

    // The selector is a scene object of its own, outside the canvas, because it works on the
    // world's spawn object and not on interface nodes.
    GameObject& selectorObject = scene.CreateObject("CarSelector");
    def.CarSelector = &selectorObject.AddComponent<UICarSelector>(world.Spawn);

    // Comes last because the def must hold the pointers to all parts built above; it is moved and
    // not usable afterwards.
    return scene.CreateObject("GaragePanel").AddComponent<UIGaragePanelController>(std::move(def));
}

}  // namespace rr
