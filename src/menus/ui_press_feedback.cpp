/*
 * Sets the node's FeedbackScale to 0.92 on press and back to 1 on release; without a RectTransform
 * it does nothing.
 */
#include "menus/ui_press_feedback.h"

#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace rr {

void UIPressFeedback::OnPointerDown(const platform::ui::PointerEvent& /*event*/) { SetHeld(true); }

void UIPressFeedback::OnPointerUp(const platform::ui::PointerEvent& /*event*/) { SetHeld(false); }

// Disabling a held button must also restore its size, or it could reappear shrunken.
void UIPressFeedback::OnDisable() { SetHeld(false); }

void UIPressFeedback::SetHeld(bool held) {
    if (auto* rect = GetGameObject().GetComponent<platform::ui::RectTransform>()) {
        rect->FeedbackScale = held ? kPressedScale : 1.0f;
    }
}

}  // namespace rr
