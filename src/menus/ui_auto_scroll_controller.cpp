/*
 * Starts the list at position 1, the top, and lowers the position by speed times frame time until
 * it wraps.
 */
#include "menus/ui_auto_scroll_controller.h"

#include "platform/loop/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace rr {

void UIAutoScrollController::OnStart() {
    if (platform::ui::ScrollRect* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void UIAutoScrollController::OnFrame() {
    platform::ui::ScrollRect* scroll = _scroll.Get();
    if (scroll == nullptr) return;
    float position = scroll->VerticalNormalizedPosition() - _speed * platform::Time::DeltaTime();
    // The overshoot is dropped: a step from 0.01 to −0.015 continues from exactly 1.
    if (position <= 0.0f) position = 1.0f;
    scroll->SetVerticalNormalizedPosition(position);
}

}  // namespace rr
