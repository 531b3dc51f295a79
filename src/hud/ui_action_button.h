#pragma once

#include <functional>

#include "menus/ui_base_button.h"

namespace rr {

// A button of the level's windows: the game's button behaviour (refused while locked or while a
// scene loads, click sound) with the window's action bound when the scene is built. It shrinks a
// little while a finger holds it.
class UIActionButton final : public UIBaseButton,
                             public platform::ui::PointerDownHandler,
                             public platform::ui::PointerUpHandler {
public:
    /// What an accepted click does.
    std::function<void()> Action;

    /// Scale of the node while held.
    static constexpr float kPressedScale = 0.92f;

    void OnPointerDown(const platform::ui::PointerEvent& event) override;
    void OnPointerUp(const platform::ui::PointerEvent& event) override;

private:
    void OnClick(const platform::ui::PointerEvent& event) override;
    void OnDisable() override;
    void SetHeld(bool held);
};

}  // namespace rr
