#pragma once

#include <string>

#include "menus/ui_base_button.h"

namespace rr {

// Loads a scene; it locks itself on its first accepted click and stays locked, so a second tap
// cannot start a second load (the scene change replaces the button).
class UIGotoSceneButton final : public UIBaseButton {
public:
    UIGotoSceneButton() = default;
    UIGotoSceneButton(std::string targetScene, bool useLoader)
        : UseLoader(useLoader), TargetScene(std::move(targetScene)) {}

    /// Goes through the loader scene.
    bool UseLoader = false;
    /// The scene loaded.
    std::string TargetScene;

private:
    void OnClick(const platform::ui::PointerEvent& event) override;
};

}  // namespace rr
