/*
 * Turns pointer events into clicks and visual feedback. The handlers and setters change _held,
 * _interactable or the target, then call ShowState, which derives the node's scale and the
 * graphic's tint from them.
 */
#include "platform/ui/button.h"

#include "platform/objects/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

Graphic* Button::TargetGraphic() const {
    if (Graphic* target = _target.Get()) return target;
    return GetGameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // The old graphic gets its plain tint back first, as ShowState will no longer reach it.
    if (Graphic* old = TargetGraphic()) old->SetTint(Color::White());
    _target.Set(graphic);
    ShowState();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Dropping the hold keeps the button from looking pressed when it is switched on again.
    if (!interactable) _held = false;
    ShowState();
}

void Button::ShowState() {
    const bool held = _held && _interactable;
    if (auto* rect = GetGameObject().GetComponent<RectTransform>())
        rect->FeedbackScale = held ? PressedScale : 1.0f;
    if (Graphic* target = TargetGraphic()) {
        target->SetTint(!_interactable ? DisabledTint : held ? PressedTint : Color::White());
    }
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (!AcceptsClicks()) return;
    OnClick.Raise();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    if (!AcceptsClicks()) return;
    _held = true;
    ShowState();
}

// Unlike a press, a release is taken even when clicks are refused, so the held state cannot stick.
void Button::OnPointerUp(const PointerEvent& /*event*/) {
    _held = false;
    ShowState();
}

void Button::OnEnable() {
    ShowState();
}

void Button::OnDisable() {
    _held = false;
    ShowState();
}

}  // namespace platform::ui
