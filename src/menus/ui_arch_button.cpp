/*
 * Passes an accepted click on to the shared PlayServiceManager's achievements call.
 */
#include "menus/ui_arch_button.h"

#include "progression/play_service_manager.h"

namespace rr {

void UIArchButton::OnClick(const platform::ui::PointerEvent& /*event*/) { PlayServiceManager::Instance().ShowAch(); }

}  // namespace rr
