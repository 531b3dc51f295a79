/*
 * Runs the bound action on an accepted click and scales the node while a pointer holds it.
 */
#include "hud/ui_action_button.h"

#include "platform/ui/rect_transform.h"

namespace rr {

void UIActionButton::OnClick(const platform::ui::PointerEvent& /*event*/) {
    if (Action) Action();
}

void UIActionButton::OnPointerDown(const platform::ui::PointerEvent& /*event*/) {
    SetHeld(true);
}

void UIActionButton::OnPointerUp(const platform::ui::PointerEvent& /*event*/) {
    SetHeld(false);
}

// Restores full scale, so a button disabled while held does not come back shrunk.
void UIActionButton::OnDisable() {
    SetHeld(false);
}

void UIActionButton::SetHeld(bool held) {
    if (auto* rect = GetGameObject().GetComponent<platform::ui::RectTransform>()) {
        rect->FeedbackScale = held ? kPressedScale : 1.0f;
    }
}

}  // namespace rr
