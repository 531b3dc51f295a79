/*
 * Decides once, at start, whether the side decorations stay, so a later change of screen size has
 * no effect.
 */
#include "vehicle/bg_ratio_fitter.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"

namespace rr {

void BgAspectRationFitter::OnStart() {
    const float aspect = static_cast<float>(platform::Input::ScreenWidth()) /
                         static_cast<float>(std::max(1, platform::Input::ScreenHeight()));
    // The comparison is strict: 1920x1080 counts as not wide, 2400x1080 does.
    const bool wide = aspect > kWideAspect;
    for (platform::GameObject** ear : {&_leftEar, &_rightEar}) {
        if (*ear == nullptr) continue;
        (*ear)->SetActive(wide);
        // The pointer is cleared after the destroy so that it does not dangle.
        if (!wide) {
            platform::Engine::Current().Destroy(**ear);
            *ear = nullptr;
        }
    }
}

}  // namespace rr
