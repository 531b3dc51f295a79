#include "menus/ui_start_button.h"

#include "platform/log/log.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "shell/scene_loader.h"

namespace rr {

namespace {
// The level to start: the selected one, else the catalogue's first; nullptr when there is neither.
const LevelInfo* LevelToStart() {
    if (const LevelInfo* selected = GameplayContext::Instance().SelectedLevel()) return selected;
    const LevelSettings* levels = LevelSettings::Instance();
    if (levels == nullptr || levels->LevelsInfo.empty()) return nullptr;
    return &levels->LevelsInfo.front();
}
}  // namespace

void UIStartButton::OnClick(const platform::ui::PointerEvent& /*event*/) {
    const LevelInfo* level = LevelToStart();
    if (level == nullptr) {
        platform::Log::Error("No level to start: nothing is selected and the level catalogue is empty");
        return;
    }
    SceneLoader::Instance().LoadLevel(level->SceneName, true);
}

}  // namespace rr
