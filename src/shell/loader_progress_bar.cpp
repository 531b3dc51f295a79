#include "shell/loader_progress_bar.h"

#include "platform/ui/image.h"
#include "shell/scene_loader.h"

namespace rr {

void LoaderProgressBar::OnFrame() {
    if (_fill == nullptr || !SceneLoader::HasInstance()) return;
    _fill->FillAmount = SceneLoader::Instance().Progress();
}

}  // namespace rr
