/*
 * Builds the strip of cards at start and then decides which card has the focus. Two paths lead
 * into FocusRoutine: FocusOnViewItem with a given card, and OnPositionChanged with none, once a
 * released strip has almost stopped. Three flags share the state: _isDragging follows the finger,
 * _isAnimating spans a focus routine, and _isScrolling stays set from the start of a drag until a
 * focus routine has finished. Targets are normalised positions, 0 for the first card and 1 for the
 * last, so a resize changes the padding but not the targets.
 */
#include "menus/ui_level_scroll_controller.h"

#include <algorithm>
#include <cmath>

#include "menus/ui_level_view.h"
#include "platform/objects/game_object.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"

namespace rr {

namespace {
constexpr float kNoCardNearer = 1000.0f;  // canvas units: a snap only picks cards closer than this
}  // namespace

UILevelScrollController::UILevelScrollController(platform::ui::ScrollRect* scroll,
                                                 platform::ObjectTemplate levelViewItemTemplate)
    : _scroll(scroll), _levelViewItemTemplate(std::move(levelViewItemTemplate)) {}

void UILevelScrollController::OnStart() {
    _items.clear();
    platform::ui::ScrollRect* scroll = _scroll.Get();
    platform::ui::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    const LevelSettings* levels = LevelSettings::Instance();
    if (content == nullptr || levels == nullptr) return;

    platform::Engine& engine = platform::Engine::Current();
    const LevelInfo* selected = GameplayContext::Instance().SelectedLevel();
    UILevelView* remembered = nullptr;
    for (const LevelInfo& level : levels->LevelsInfo) {
        platform::GameObject& card = engine.Instantiate(_levelViewItemTemplate, &content->GetGameObject());
        card.SetName(card.Name() + "_" + level.Id);  // "LevelCard_Desert": a stable name to find it by
        UILevelView* view = card.GetComponent<UILevelView>();
        if (view == nullptr) continue;
        _items.push_back(view);
        // The card stores this pointer into LevelsInfo, so the catalogue's records must stay in
        // place while the cards live.
        view->SetLevelInfo(&level);
        if (selected != nullptr && selected->Id == level.Id) remembered = view;
    }
    if (_items.empty()) return;

    // Padding comes before the focus, because it changes the content's width and with it what a
    // normalised position means.
    CentreEndCards();
    // With no selected level, or one that is not in the catalogue, the strip opens on its first
    // card.
    if (remembered == nullptr) remembered = _items.front();

    _valueChanged = scroll->OnValueChanged.Subscribe([this](platform::Vector2 value) { OnPositionChanged(value); });
    FocusOnViewItem(remembered, false);
}

// Padding lets the first and the last card sit in the middle of the strip.
void UILevelScrollController::CentreEndCards() {
    platform::ui::ScrollRect* scroll = _scroll.Get();
    platform::ui::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    auto* layout =
        content != nullptr ? content->GetGameObject().GetComponent<platform::ui::HorizontalLayoutGroup>() : nullptr;
    if (layout == nullptr || _items.empty()) return;
    const float width = scroll->GetGameObject().GetComponent<platform::ui::RectTransform>()->Size().x;
    _paddedForWidth = width;
    // A strip 1920 wide with cards 400 wide gives 960 - 200 = 760 on both sides, which puts the
    // first card's centre at 960.
    const int padding = platform::TruncateToInt(width * 0.5f - static_cast<float>(_items.front()->GetOffset()));
    layout->Padding.Left = padding;
    layout->Padding.Right = padding;
    layout->Layout();
}

void UILevelScrollController::OnFrame() {
    // The window can change size (F11, a resize): the strip's width in canvas units changes with it.
    const platform::ui::ScrollRect* scroll = _scroll.Get();
    if (scroll == nullptr || _items.empty()) return;
    if (scroll->GetGameObject().GetComponent<platform::ui::RectTransform>()->Size().x == _paddedForWidth) return;
    CentreEndCards();
    // New padding shifts the cards, so the focused card is put back in the middle at once; a
    // running animation is left to reach its target by itself.
    if (!_isDragging && !_isAnimating && _focusedView != nullptr) FocusOnViewItem(_focusedView, false);
}

void UILevelScrollController::OnDestroy() {
    // The handler captures this, so it must not outlive the controller.
    if (platform::ui::ScrollRect* scroll = _scroll.Get()) scroll->OnValueChanged.Unsubscribe(_valueChanged);
}

UILevelView* UILevelScrollController::FocusedItem() const {
    return _isDragging || _isAnimating || _isScrolling ? nullptr : _focusedView;
}

int UILevelScrollController::ClosestIndex(float position, int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    // Five cards give a step of 0.25: position 0.6 is 2.4 steps and picks index 2, while 1.2 is
    // 4.8 steps and is clamped from 5 to 4. An exact half such as 0.625 goes to the even index 2.
    const float step = 1.0f / static_cast<float>(count - 1);
    // Past either end (the strip pulled beyond its first or last card) the index is clamped.
    const double index = std::clamp(platform::RoundHalfToEven(position / step), 0.0, static_cast<double>(count - 1));
    return static_cast<int>(index);
}

UILevelView* UILevelScrollController::ClosestItem() const {
    // During a drag _focusedView is still the earlier card, so the position has to decide below;
    // neither focus nor selection changes here.
    if (!_isDragging && !_isAnimating && !_isScrolling) return _focusedView;
    const platform::ui::ScrollRect* scroll = _scroll.Get();
    if (scroll == nullptr) return _focusedView;
    const int index = ClosestIndex(scroll->HorizontalNormalizedPosition(), static_cast<int>(_items.size()));
    return index < 0 ? nullptr : _items[static_cast<std::size_t>(index)];
}

void UILevelScrollController::FocusOnViewItem(UILevelView* targetItem, bool animate) {
    // Turning the call away here keeps two focus routines from driving the strip at the same time.
    if (_isDragging || _isAnimating) return;
    _focusedView = targetItem;
    _animationRoutine = StartRoutine(FocusRoutine(targetItem, animate));
}

void UILevelScrollController::OnBeginDrag(const platform::ui::PointerEvent& /*event*/) {
    _isDragging = true;
    _isScrolling = true;
    if (_animationRoutine) {
        StopRoutine(_animationRoutine);
        // A stopped routine does not reach its own last lines, so the flag is cleared here; left
        // set, it would block snapping and FocusOnViewItem.
        _isAnimating = false;
    }
}

void UILevelScrollController::OnEndDrag(const platform::ui::PointerEvent& /*event*/) { _isDragging = false; }

void UILevelScrollController::OnPositionChanged(platform::Vector2 value) {
    const platform::Vector2 change = _prevValue - value;
    // With 5 cards the limit for the squared change is 0.0000005, a movement of about 0.0007 of
    // the scroll range.
    const float threshold = static_cast<float>(_items.size()) * kSnapThresholdPerCard;
    if (!_isDragging && !_isAnimating && change.x * change.x + change.y * change.y <= threshold) {
        _animationRoutine = StartRoutine(FocusRoutine(nullptr, true));
    }
    _prevValue = value;
}

float UILevelScrollController::TargetPosition(const UILevelView* item) const {
    const auto found = std::find(_items.begin(), _items.end(), item);
    if (found == _items.end() || _items.size() < 2) return 0.0f;
    const float step = 1.0f / static_cast<float>(_items.size() - 1);
    return static_cast<float>(found - _items.begin()) * step;
}

platform::Routine UILevelScrollController::FocusRoutine(UILevelView* target, bool animate) {
    platform::ui::ScrollRect* scroll = _scroll.Get();
    if (scroll == nullptr) co_return;
    _isAnimating = true;
    if (target != nullptr) {
        _focusedView = target;
    } else if (!_items.empty()) {
        // Without a target the card nearest the strip's centre is taken. The first card is the
        // fallback when none is within kNoCardNearer, and on a tie the earlier card stays.
        _focusedView = _items.front();
        const platform::Vector2 centre = scroll->GetGameObject().GetComponent<platform::ui::RectTransform>()->WorldPosition();
        float best = kNoCardNearer;
        for (UILevelView* item : _items) {
            const platform::Vector2 at = item->GetGameObject().GetComponent<platform::ui::RectTransform>()->WorldPosition();
            const float distance = (at - centre).Magnitude();
            if (distance < best) {
                best = distance;
                _focusedView = item;
            }
        }
    }
    // The level is selected before the strip starts to move, so the context already names it while
    // the animation runs.
    if (_focusedView != nullptr) GameplayContext::Instance().SetSelectedLevel(_focusedView->GetLevelInfo());

    const float t = TargetPosition(_focusedView);
    // A strip of one card has nothing to scroll: it is placed at once (an approach could never end).
    if (!animate || _items.size() < 2) {
        scroll->SetHorizontalNormalizedPosition(t);
        _isAnimating = false;
        _isScrolling = false;
        co_return;
    }
    while (true) {
        const float position = scroll->HorizontalNormalizedPosition();
        if (std::fabs(position - t) <= kStopDistance) break;
        // Each frame leaves 70 % of the distance, so the target is only approached and
        // kStopDistance has to end the loop: from 0.25 away that takes 22 steps.
        scroll->SetHorizontalNormalizedPosition(position + (t - position) * kApproach);
        co_await platform::NextFrame();
    }
    _isAnimating = false;
    _isScrolling = false;
}

}  // namespace rr
