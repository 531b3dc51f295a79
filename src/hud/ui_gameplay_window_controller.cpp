/*
 * Opens and closes a window by animating the panel's scale and the backdrop's alpha. Show
 * collapses both, activates the object and starts Open, which begins the tweens a frame later;
 * Hide runs them back and deactivates the object at the end. With a panel, Locked holds until its
 * tween completes, so Hide is dropped meanwhile, while Show may interrupt either animation through
 * CancelAnimations.
 */
#include "hud/ui_gameplay_window_controller.h"

#include "platform/loop/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace rr {

namespace {
// Gives null both for a missing backdrop and for one without an Image, so callers need a single
// test.
platform::ui::Image* BackdropImage(platform::ui::RectTransform* background) {
    return background != nullptr ? background->GetGameObject().GetComponent<platform::ui::Image>() : nullptr;
}
}  // namespace

void UIGameplayWindowController::Show(rr::GameplayController* gameplayController, float animationTime) {
    GameplayController = gameplayController;
    Lock();
    _animationTime = animationTime;
    // A window shown again while it is still closing must not be hidden by the old close.
    CancelAnimations();
    // Collapsed here because Open waits a frame before tweening; otherwise the panel could appear
    // at its former scale during that frame.
    if (_inner != nullptr) _inner->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (platform::ui::Image* backdrop = BackdropImage(_background))
        backdrop->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    GetGameObject().SetActive(true);
    _openRoutine = StartRoutine(Open());
}

platform::Routine UIGameplayWindowController::Open() {
    co_await platform::NextFrame();
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (_inner != nullptr) {
        _innerTween = tweens.Scale(*_inner, {1.0f, 1.0f, 1.0f}, _animationTime)
                          .SetEase(platform::Ease::OutBack)
                          .SetRealTime()
                          .OnComplete([this] { Unlock(); })
                          .Handle();
    } else {
        // With no panel there is no tween whose completion could unlock the window, so it unlocks
        // at once, even though the backdrop may still be fading in.
        Unlock();
    }
    if (platform::ui::Image* backdrop = BackdropImage(_background)) {
        _backgroundTween = platform::ui::TweenAlpha(*backdrop, kBackdropAlpha, _animationTime)
                               .SetEase(platform::Ease::Linear)
                               .SetRealTime()
                               .Handle();
    }
}

void UIGameplayWindowController::Hide() {
    if (Locked) return;
    Lock();
    CancelAnimations();
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (platform::ui::Image* backdrop = BackdropImage(_background)) {
        _backgroundTween = platform::ui::TweenAlpha(*backdrop, 0.0f, _animationTime)
                               .SetEase(platform::Ease::Linear)
                               .SetRealTime()
                               .Handle();
    }
    const auto closed = [this] {
        GetGameObject().SetActive(false);
        Unlock();
    };
    // Without a panel the window closes immediately and does not wait for the backdrop's fade.
    if (_inner == nullptr) {
        closed();
        return;
    }
    _innerTween = tweens.Scale(*_inner, {0.0f, 0.0f, 0.0f}, _animationTime)
                      .SetEase(platform::Ease::Linear)
                      .SetRealTime()
                      .OnComplete(closed)
                      .Handle();
}

void UIGameplayWindowController::CancelAnimations() {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    StopRoutine(_openRoutine);
    tweens.Cancel(_innerTween);
    tweens.Cancel(_backgroundTween);
}

}  // namespace rr
