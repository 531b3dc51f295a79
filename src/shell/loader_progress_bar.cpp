/*
 * Moves the bar's fill towards the loader's progress each frame, and leaves it alone while no
 * loader exists, since Instance() would create one.
 */
#include "shell/loader_progress_bar.h"

#include <algorithm>

#include "platform/core/math.h"
#include "platform/loop/time.h"
#include "platform/ui/image.h"
#include "shell/scene_loader.h"

namespace rr {

float LoaderProgressBar::NextFill(float shown, float progress, float dt) {
    const float target = std::clamp(progress, 0.0f, 1.0f);
    if (target <= shown) return shown;
    // From 0.2 towards 0.5 with dt 0.1, the step is 0.16 and the result 0.36.
    return platform::MoveTowards(shown, target, kGlideSpeed * std::max(dt, 0.0f));
}

void LoaderProgressBar::OnFrame() {
    if (_fill == nullptr || !SceneLoader::HasInstance()) return;
    _fill->FillAmount =
        NextFill(_fill->FillAmount, SceneLoader::Instance().Progress(), platform::Time::RealDeltaTime());
}

}  // namespace rr
