/*
 * Turns a click into one scene load, locking the button before the load is requested.
 */
#include "menus/ui_goto_scene_button.h"

#include "shell/scene_loader.h"

namespace rr {

void UIGotoSceneButton::OnClick(const platform::ui::PointerEvent& /*event*/) {
    Lock();
    SceneLoader::Instance().LoadLevel(TargetScene, UseLoader);
}

}  // namespace rr
