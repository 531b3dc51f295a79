/*
 * Draws one card from its LevelInfo and the player's inventory, and turns taps into a scroll, a
 * scene change or a purchase. UpdateView is the centre: it asks the inventory about ownership,
 * sets IsLocked, and shows either the locked or the owned set of parts. A purchase comes back
 * through the inventory's event, which OnEnable subscribes to, and runs UpdateView again with the
 * animation. A language switch goes to ShowTexts alone, so it leaves the icon, lock and cups as
 * they are.
 */
#include "menus/ui_level_view.h"

#include <algorithm>
#include <string>

#include "menus/ui_level_scroll_controller.h"
#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/render/sprite.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "progression/inventory_service.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "shell/localize.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"

namespace rr {

namespace {
constexpr platform::Vector3 kHidden{0.0f, 0.0f, 0.0f};
constexpr platform::Vector3 kShown{1.0f, 1.0f, 1.0f};

void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
template <class T>
void SetShown(const platform::ui::ComponentRef<T>& ref, bool shown) {
    if (T* component = ref.Get()) component->GetGameObject().SetActive(shown);
}
}  // namespace

UILevelView::UILevelView(const UILevelViewDef& def)
    : _disableColor(def.DisableColor),
      _unlockAnimationTime(def.UnlockAnimationTime),
      _unlockAnimationDelay(def.UnlockAnimationDelay),
      _iconImage(def.IconImage),
      _resultLabel(def.ResultLabel),
      _titleLabel(def.TitleLabel),
      _priceLabel(def.PriceLabel),
      _locker(def.Locker),
      _rewardPanel(def.RewardPanel),
      _rewardObjects(def.RewardObjects) {}

void UILevelView::OnEnable() {
    _levelPurchased = InventoryService::Instance().OnLevelPurchased.Subscribe([this](const std::string& levelId) {
        // The event carries the id of the bought level, so other cards ignore it. UpdateView asks
        // the inventory again, so the purchase must be recorded before the event is raised, or the
        // card would be drawn as locked.
        if (_levelInfo != nullptr && levelId == _levelInfo->Id) UpdateView(true);
    });
    // The settings panel can switch the language while the card is shown.
    _languageHandler = platform::Engine::Current().GetLocalization().AddLanguageChangedHandler([this] { ShowTexts(); });
}

void UILevelView::OnStart() {
    // Without a controller above it the card still displays its level, but taps do nothing.
    if (platform::GameObject* parent = GetGameObject().Parent()) {
        _levelsScrollController = parent->GetComponentInParent<UILevelScrollController>();
    }
}

void UILevelView::OnDisable() {
    InventoryService::Instance().OnLevelPurchased.Unsubscribe(_levelPurchased);
    platform::Engine::Current().GetLocalization().RemoveLanguageChangedHandler(_languageHandler);
}

void UILevelView::SetLevelInfo(const LevelInfo* levelInfo) {
    _levelInfo = levelInfo;
    UpdateView(false);
}

int UILevelView::GetOffset() const {
    const auto* rect = GetGameObject().GetComponent<platform::ui::RectTransform>();
    // A card 401 wide gives 200; CentreEndCards subtracts this from half the strip's width.
    return rect != nullptr ? platform::TruncateToInt(rect->SizeDelta.x * 0.5f) : 0;
}

void UILevelView::UpdateView(bool animated) {
    if (_levelInfo == nullptr) return;
    if (platform::ui::Image* icon = _iconImage.Get()) {
        icon->SetSprite(platform::Sprite::Load(std::string(kIconFolder) + _levelInfo->Id));
    }
    if (platform::ui::Text* price = _priceLabel.Get()) price->SetText(std::to_string(_levelInfo->Price));

    if (!InventoryService::Instance().IsLevelPurchased(_levelInfo->Id)) {
        // ShowTexts reads IsLocked, so the flag is set before the call on both paths.
        IsLocked = true;
        SetShown(_resultLabel, false);
        SetShown(_rewardPanel, false);
        SetShown(_locker, true);
        SetShown(_priceLabel, true);
        if (platform::ui::Image* icon = _iconImage.Get()) icon->SetColor(_disableColor);
        ShowTexts();
        return;
    }

    IsLocked = false;
    if (animated) {
        // The lock and the price stay visible for now; the animation switches them off when their
        // tweens end.
        PlayUnlockAnimation();
    } else {
        SetShown(_resultLabel, true);
        SetShown(_rewardPanel, true);
        SetShown(_locker, false);
        SetShown(_priceLabel, false);
        if (platform::ui::Image* icon = _iconImage.Get()) icon->SetColor(platform::Color::White());
    }
    ShowTexts();

    const LevelSettings* levels = LevelSettings::Instance();
    const LevelInfo* current = levels != nullptr ? levels->GetLevelInfoById(_levelInfo->Id) : nullptr;
    const int cups = current != nullptr ? std::clamp(current->ReachedCup(), 0, 3) : 0;
    // The cups are all switched off first and then shown from the front, so 2 gives bronze and
    // silver, and a value above 3 counts as 3.
    for (platform::GameObject* cup : _rewardObjects) SetShown(cup, false);
    for (int i = 0; i < cups && static_cast<std::size_t>(i) < _rewardObjects.size(); ++i) SetShown(_rewardObjects[i], true);
}

void UILevelView::ShowTexts() {
    if (_levelInfo == nullptr) return;
    if (platform::ui::Text* title = _titleLabel.Get()) title->SetText(_levelInfo->GetLocalizedName());
    if (IsLocked) return;  // the best distance is shown for owned levels only
    const LevelSettings* levels = LevelSettings::Instance();
    const LevelInfo* current = levels != nullptr ? levels->GetLevelInfoById(_levelInfo->Id) : nullptr;
    if (platform::ui::Text* result = _resultLabel.Get(); result != nullptr && current != nullptr) {
        result->SetText(Localize("MenuBest") + ": " + std::to_string(current->ReachedDistance()) + "m");
    }
}

void UILevelView::PlayUnlockAnimation() {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    auto grow = [&](platform::GameObject* object) {
        if (object == nullptr) return;
        object->SetActive(true);
        // The part is scaled to nothing before the delay begins; otherwise it would stand at full
        // size until the tween starts.
        object->GetTransform().SetLocalScale(kHidden);
        // With the default times the tween starts after 0.25 s and ends at 0.75 s, in step with
        // the shrinking parts and the icon's tint.
        tweens.Scale(*object, kShown, _unlockAnimationTime).SetDelay(_unlockAnimationDelay).SetEase(platform::Ease::Linear);
    };
    auto shrink = [&](platform::GameObject* object) {
        if (object == nullptr) return;
        // The object is switched off only after it has shrunk, since doing it earlier would hide
        // the animation.
        tweens.Scale(*object, kHidden, _unlockAnimationTime)
            .SetDelay(_unlockAnimationDelay)
            .SetEase(platform::Ease::Linear)
            .OnComplete([object] { object->SetActive(false); });
    };
    // Turns a label reference into its object or nullptr, which grow and shrink both accept.
    auto objectOf = [](const auto& ref) -> platform::GameObject* {
        return ref.Get() != nullptr ? &ref.Get()->GetGameObject() : nullptr;
    };
    grow(objectOf(_resultLabel));
    grow(_rewardPanel);
    shrink(_locker);
    shrink(objectOf(_priceLabel));
    if (platform::ui::Image* icon = _iconImage.Get()) {
        platform::ui::TweenColor(*icon, platform::Color::White(), _unlockAnimationTime)
            .SetDelay(_unlockAnimationDelay)
            .SetEase(platform::Ease::Linear);
    }
}

void UILevelView::OnPointerClick(const platform::ui::PointerEvent& /*event*/) {
    if (_levelInfo == nullptr || _levelsScrollController == nullptr) return;
    // A tap during a scene change would queue a second load of the garage.
    if (SceneLoader::HasInstance() && SceneLoader::Instance().InProgress()) return;
    // FocusedItem is nullptr while the strip moves, so a tap then neither opens nor buys: it
    // focuses this card on a coasting strip and is ignored during a drag or an animation.
    if (_levelsScrollController->FocusedItem() != this) {
        _levelsScrollController->FocusOnViewItem(this, true);
        return;
    }
    if (InventoryService::Instance().IsLevelPurchased(_levelInfo->Id)) {
        // The selection is set before the load is requested, so the context names this level by
        // the time the garage opens.
        GameplayContext::Instance().SetSelectedLevel(_levelInfo);
        SceneLoader::Instance().LoadLevel(scenes::kGarageMenu, false);
        return;
    }
    // Nothing is redrawn here: a completed purchase is reported through OnLevelPurchased, which
    // starts the unlock animation.
    InventoryService::Instance().BuyLevel(_levelInfo->Id);
}

}  // namespace rr
