#include "menus/level_card_template.h"

#include "menus/ui_level_view.h"
#include "menus/ui_press_feedback.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {

using platform::GameObject;

constexpr platform::Vector2 kCardSize{560.0f, 420.0f};     // the frame's natural size
constexpr platform::Vector2 kWindowCentre{0.0f, 46.0f};    // the icon window, from the frame's centre
constexpr platform::Vector2 kWindowSize{488.0f, 268.0f};
constexpr float kTitleY = -140.0f;                         // the title band's centre
constexpr float kCupSize = 88.0f;
constexpr float kCupSpacing = 104.0f;
const platform::Color kPriceColor = platform::Color::FromHex("#ffd84a");

void BuildCard(GameObject& root) {
    auto& rect = platform::ui::RectTransformOf(root);
    rect.SizeDelta = kCardSize;
    auto& frame = root.AddComponent<platform::ui::Image>();
    frame.SetSprite(platform::Sprite::Load("Sprites/UI/card_frame"));
    root.AddComponent<UIPressFeedback>();

    UILevelViewDef def;
    // Drawn under the icon, so only the cool grey frame shows; it shrinks away when the level opens.
    def.Locker = &ui::AddPicture(root, "Locker", "Sprites/UI/card_frame_locked", ui::Placement::Fill())
                      .GetGameObject();
    auto& icon = ui::Node(root, "Icon", ui::Placement::At({0.5f, 0.5f}, kWindowCentre, kWindowSize))
                     .AddComponent<platform::ui::Image>();
    icon.RaycastTarget = false;
    def.IconImage = &icon;
    def.TitleLabel = &ui::AddPanelText(root, "Title", "", 46.0f,
                                       ui::Placement::At({0.5f, 0.5f}, {0.0f, kTitleY}, {400.0f, 62.0f}));

    // The price with the lock above it and the coin before it; they shrink away together.
    platform::ui::Text& price =
        ui::AddLabel(root, "Price", "", 58.0f,
                     ui::Placement::At({0.5f, 0.5f}, {24.0f, kWindowCentre.y - 72.0f}, {240.0f, 76.0f}),
                     platform::ui::TextAnchor::MiddleLeft, kPriceColor);
    GameObject& priceObject = price.GetGameObject();
    ui::AddPicture(priceObject, "PriceCoin", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.0f, 0.5f}, {-46.0f, 2.0f}, {68.0f, 68.0f}));
    ui::AddPicture(priceObject, "Lock", "Sprites/UI/icon_lock",
                   ui::Placement::At({0.5f, 0.5f}, {-24.0f, 118.0f}, {124.0f, 124.0f}));
    def.PriceLabel = &price;

    // Under the frame, on a dark shelf: the best distance, then the cups (an empty slot for each cup
    // not won yet). The shelf belongs to the cups panel, the label is drawn over it.
    platform::ui::Image& shelf = ui::AddPanel(root, "Cups", "Sprites/UI/panel_dark",
                                                 ui::Placement::At({0.5f, 0.0f}, {0.0f, -92.0f}, {420.0f, 170.0f}), 0.5f);
    shelf.RaycastTarget = false;

    GameObject& cups = shelf.GetGameObject();
    def.RewardPanel = &cups;
    const char* const metals[] = {"Sprites/UI/cup_bronze", "Sprites/UI/cup_silver", "Sprites/UI/cup_gold"};
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * kCupSpacing;
        GameObject& slot = ui::AddPicture(cups, "CupSlot" + std::to_string(i), "Sprites/UI/cup_empty",
                                          ui::Placement::At({0.5f, 0.0f}, {x, 58.0f}, {kCupSize, kCupSize}))
                               .GetGameObject();
        def.RewardObjects.push_back(
            &ui::AddPicture(slot, "Cup", metals[i], ui::Placement::Fill()).GetGameObject());
    }
    def.ResultLabel = &ui::AddLabel(root, "Best", "", 42.0f,
                                    ui::Placement::At({0.5f, 0.0f}, {0.0f, -44.0f}, {380.0f, 60.0f}));
    root.AddComponent<UILevelView>(def);
}

}  // namespace

platform::ObjectTemplate LevelCardTemplate() { return {"LevelCard", BuildCard}; }

}  // namespace rr
