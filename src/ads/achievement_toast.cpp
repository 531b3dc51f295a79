/*
 * Builds one notice on a canvas object and leaves the rest of its life to two tweens of the same
 * panel position. The first starts at once and brings the panel in; the second waits, takes it out
 * again and destroys the canvas object. The caller has nothing to keep or call afterwards.
 */
#include "ads/achievement_toast.h"

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "shell/localize.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {
constexpr float kSlideSeconds = 0.3f;
constexpr float kPanelHeight = 150.0f;  // canvas units
constexpr float kPanelWidth = 840.0f;
constexpr float kShownY = -100.0f;      // canvas units of the panel's centre below the top edge
// With half the panel's height being 75, its lower edge waits at 110 - 75 = 35 units above the
// screen.
constexpr float kHiddenY = 110.0f;      // above the top edge, out of sight
// Must stay above kPanelHeight or stacked notices would overlap; 165 - 150 leaves a gap of 15.
constexpr float kSlotSpacing = 165.0f;  // canvas units between stacked notices
constexpr float kTextWidth = 620.0f;
constexpr float kFitSlack = 8.0f;  // a shrunk font's glyphs round a little wider
}  // namespace

void ShowAchievementToast(platform::GameObject& root, const platform::AchievementStatus& achievement,
                          int slot) {
    // Slot 0 rests at -100, slot 1 at -265 and slot 2 at -430.
    const float shownY = kShownY - kSlotSpacing * static_cast<float>(slot);
    platform::ui::Image& panelImage =
        ui::AddPanel(root, "AchievementToastPanel", "Sprites/UI/panel",
                     ui::Placement::At({0.5f, 1.0f}, {0, kHiddenY}, {kPanelWidth, kPanelHeight}), 0.6f);
    panelImage.RaycastTarget = false;
    platform::GameObject& panel = panelImage.GetGameObject();
    ui::AddPicture(panel, "AchievementToastCup", "Sprites/UI/cup_gold",
                   ui::Placement::At({0.0f, 0.5f}, {90, 0}, {96, 96}));
    // The position is that of the text box's centre, so half the width is added to its left edge:
    // 170 + 310 = 480. The box then ends at 790, 50 units inside the panel.
    const float textX = 170.0f + kTextWidth * 0.5f;
    platform::ui::Text& heading =
        ui::AddPanelText(panel, "AchievementToastHeading", Localize("GameServicesAchievementToast"), 32,
                         ui::Placement::At({0.0f, 0.5f}, {textX, 28}, {kTextWidth, 46}),
                         platform::ui::TextAnchor::MiddleLeft, ui::kPanelMutedColor);
    ui::FitWidth(heading, kTextWidth - kFitSlack);
    platform::ui::Text& title =
        ui::AddPanelText(panel, "AchievementToastTitle", Localize(achievement.titleKey), 44,
                         ui::Placement::At({0.0f, 0.5f}, {textX, -22}, {kTextWidth, 62}),
                         platform::ui::TextAnchor::MiddleLeft);
    ui::FitWidth(title, kTextWidth - kFitSlack);

    platform::ui::RectTransform& rect = panelImage.GetRectTransform();
    platform::ui::TweenAnchoredPosition(rect, {0, shownY}, kSlideSeconds)
        .SetEase(platform::Ease::OutBack)
        .SetRealTime();
    platform::GameObject* target = &root;
    // The delay counts back from the end of the stay: 2.5 - 0.3 = 2.2 seconds, so the panel is
    // gone at 2.5. The slide in is over by 0.3, so the two tweens do not move the panel at the
    // same time.
    platform::ui::TweenAnchoredPosition(rect, {0, kHiddenY}, kSlideSeconds)
        .SetEase(platform::Ease::OutQuad)
        .SetDelay(kAchievementToastSeconds - kSlideSeconds)
        .SetRealTime()
        .OnComplete([target] { platform::Engine::Current().Destroy(*target); });
}

}  // namespace rr
