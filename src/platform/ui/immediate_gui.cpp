/*
 * Forwards a label to the interface system, dropping it when none is found or no immediate pass is
 * set.
 */
#include "platform/ui/immediate_gui.h"

#include "platform/ui/ui_system.h"

namespace platform::ui {

void ImmediateGui::Label(const ScreenRect& rect, std::string_view text, const LabelStyle& style) {
    UiSystem* system = UiSystem::Find();
    if (system == nullptr || system->_immediatePass == nullptr) return;
    system->DrawLabel(rect, text, style);
}

}  // namespace platform::ui
