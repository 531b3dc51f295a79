/*
 * Plays the opening and closing of a full-screen overlay by tweening two things together: the
 * backdrop's alpha and the panel's scale. PopIn sets the starting values itself, while PopOut
 * starts from wherever the two stand.
 */
#include "ads/overlay_pop.h"

#include <utility>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_tweens.h"

namespace rr::overlay {

void PopIn(platform::GameObject& panel, platform::ui::RawImage& backdrop, float alpha, float seconds) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    backdrop.SetAlpha(0.0f);
    platform::ui::TweenAlpha(backdrop, alpha, seconds).SetRealTime();
    panel.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    tweens.Scale(panel, {1.0f, 1.0f, 1.0f}, seconds).SetEase(platform::Ease::OutBack).SetRealTime();
}

void PopOut(platform::GameObject& panel, platform::ui::RawImage& backdrop, std::function<void()> done,
            float seconds) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    // A pop-in still running would keep driving the same alpha and scale, so the tweens of both
    // objects are stopped first.
    tweens.CancelAllOf(panel);
    tweens.CancelAllOf(backdrop.GetGameObject());
    platform::ui::TweenAlpha(backdrop, 0.0f, seconds).SetRealTime();
    tweens.Scale(panel, {0.0f, 0.0f, 1.0f}, seconds)
        .SetEase(platform::Ease::OutQuad)
        .SetRealTime()
        .OnComplete(std::move(done));
}

}  // namespace rr::overlay
