#pragma once

#include "menus/ui_base_button.h"

namespace rr {

// A button with no action of its own: its users subscribe to OnClickEvent.
class UISimpleButton final : public UIBaseButton {
private:
    void OnClick(const platform::ui::PointerEvent& /*event*/) override {}
};

}  // namespace rr
