/*
 * Cancels whatever tweens still run on a node, puts it at the starting scale and tweens it to full
 * size with an overshooting ease.
 */
#include "garage/panel_pop.h"

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tweens/tweens.h"

namespace rr {

void PopIn(platform::GameObject& node) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    tweens.CancelAllOf(node);
    node.GetTransform().SetLocalScale({kPanelPopFrom, kPanelPopFrom, 1.0f});
    tweens.Scale(node, {1.0f, 1.0f, 1.0f}, kPanelPopTime).SetEase(platform::Ease::OutBack);
}

}  // namespace rr
