#pragma once

#include "menus/ui_base_button.h"

namespace rr {

// Opens the game-services achievements screen (signing in first when needed).
class UIArchButton final : public UIBaseButton {
private:
    void OnClick(const platform::ui::PointerEvent& event) override;
};

}  // namespace rr
