#pragma once

#include "menus/ui_base_button.h"

namespace rr {

// Starts the selected level through the loader scene. With no level selected it starts the first
// level of the catalogue.
class UIStartButton final : public UIBaseButton {
private:
    void OnClick(const platform::ui::PointerEvent& event) override;
};

}  // namespace rr
