#include "menus/ui_base_button.h"

#include "shell/scene_loader.h"
#include "shell/sound_manager.h"

namespace rr {

void UIBaseButton::OnPointerClick(const platform::ui::PointerEvent& event) {
    if (_isLocked || SceneLoader::Instance().InProgress()) return;
    OnClickEvent.Raise(event);
    SoundManager::Instance().PlayButtonClick();
    OnClick(event);
}

bool UIBaseButton::AcceptsClicks() const {
    // A query: it must not make a scene loader where there is none.
    const bool loading = SceneLoader::HasInstance() && SceneLoader::Instance().InProgress();
    return !_isLocked && !loading && IsActiveAndEnabled();
}

}  // namespace rr
