/*
 * Runs two tweens of equal length side by side, a rise and a fade; only the rise carries the
 * callback.
 */
#include "session/pickup_fade.h"

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tweens/tweens.h"

namespace rr {

void StartPickupFade(platform::GameObject& pickup, std::function<void()> onRisen) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    const platform::Vector3 from = pickup.GetTransform().Position();
    // The target is fixed from the position at the call: a pickup at y 3 ends at y 4.
    tweens.Move(pickup, {from.x, from.y + kPickupRise, from.z}, kPickupFadeDuration)
        .OnComplete(std::move(onRisen));
    // A pickup without a sprite still rises and still reports its end.
    if (platform::SpriteRenderer* sprite = pickup.GetComponentInChildren<platform::SpriteRenderer>(true)) {
        tweens.Value(
            sprite->Alpha(), 0.0f, kPickupFadeDuration, [sprite](float alpha) { sprite->SetAlpha(alpha); },
            sprite);
    }
}

}  // namespace rr
