#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/loop/engine.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "platform/ui/pointer_handlers.h"

namespace platform::ui {
class ScrollRect;
}

namespace rr {

class UILevelView;

// The level strip: one card per catalogue level on a horizontal scroll view, the card in the middle
// focused. Focusing a card selects its level in the gameplay context. After a fling the strip snaps
// to the card nearest its centre once its movement per update has become tiny.
//
// Idle -> begin drag -> Dragging -> end drag -> Coasting -> tiny movement -> Snapping -> Idle; a tap
// on a card that is not focused goes from Idle to Snapping with that card as target.
//
// Put it on the scroll view's object (it takes the scroll view's drag notifications). The scroll
// view's content holds the cards in a horizontal layout group.
class UILevelScrollController final : public platform::Component, public platform::ui::DragHandler {
public:
    /// The approach factor of a focus animation per frame (30 % of the remaining distance).
    static constexpr float kApproach = 0.3f;
    /// Normalised distance from the target at which a focus animation ends.
    static constexpr float kStopDistance = 0.0001f;
    /// Per card: the squared change of position per update below which a coasting strip snaps.
    static constexpr float kSnapThresholdPerCard = 0.0000001f;

    /// levelViewItemTemplate builds one card (an object with a UILevelView) under the content.
    UILevelScrollController(platform::ui::ScrollRect* scroll, platform::ObjectTemplate levelViewItemTemplate);

    /// The focused card; nullptr while the strip is dragged, coasting or animating.
    UILevelView* FocusedItem() const;
    /// The focused card when the strip rests, else the card nearest the position (clamped into the
    /// strip); nullptr for an empty strip.
    UILevelView* ClosestItem() const;
    /// Focuses a card (animated or at once); ignored while dragging or animating.
    void FocusOnViewItem(UILevelView* targetItem, bool animate);

    /// The cards in catalogue order.
    const std::vector<UILevelView*>& Items() const { return _items; }
    /// The card index round(p × (n − 1)) for a normalised position p, clamped into 0 .. n − 1 (0 for
    /// a strip of one card); -1 for an empty strip.
    static int ClosestIndex(float position, int count);

    void OnBeginDrag(const platform::ui::PointerEvent& event) override;
    void OnEndDrag(const platform::ui::PointerEvent& event) override;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void CentreEndCards();
    void OnPositionChanged(platform::Vector2 value);
    platform::Routine FocusRoutine(UILevelView* target, bool animate);
    float TargetPosition(const UILevelView* item) const;

    bool _isDragging = false;
    bool _isAnimating = false;
    bool _isScrolling = false;
    platform::Vector2 _prevValue;
    std::vector<UILevelView*> _items;
    platform::ui::ComponentRef<platform::ui::ScrollRect> _scroll;
    platform::ObjectTemplate _levelViewItemTemplate;
    platform::RoutineHandle _animationRoutine;
    UILevelView* _focusedView = nullptr;
    platform::SubscriptionId _valueChanged = 0;
    float _paddedForWidth = -1.0f;  // canvas units of strip width the padding was computed for
};

}  // namespace rr
