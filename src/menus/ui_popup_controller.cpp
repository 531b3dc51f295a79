/*
 * Opens and closes a popup by tweening its node's scale between zero and one, with Locked held
 * during each transition. Show stores the parameters, lets the subclass apply them and starts a
 * routine that creates the grow tween a frame later. Hide raises OnHideBegin, shrinks the node and
 * deactivates it at the end.
 */
#include "menus/ui_popup_controller.h"

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace rr {

namespace {
constexpr platform::Vector3 kClosedScale{0.0f, 0.0f, 0.0f};
constexpr platform::Vector3 kOpenScale{1.0f, 1.0f, 1.0f};
}  // namespace

void UIPopupController::Show(std::shared_ptr<const PopupParameters> parameters, float animationTime) {
    Locked = true;
    Parameters = std::move(parameters);
    ApplyParameters();
    _animationTime = animationTime;

    // Show does not check Locked, so a shrink may still be running; its completion step would
    // deactivate the reopened popup.
    CancelAnimation();
    GetTransform().SetLocalScale(kClosedScale);
    GetGameObject().SetActive(true);
    _openRoutine = StartRoutine(OpenAnimation());
}

platform::Routine UIPopupController::OpenAnimation() {
    co_await platform::NextFrame();
    platform::Tween& tween = platform::Engine::Current().GetTweens().Scale(GetGameObject(), kOpenScale, _animationTime);
    tween.SetEase(platform::Ease::OutBack).OnComplete([this] {
        _scaleTween = {};
        Locked = false;
    });
    _scaleTween = tween.Handle();
}

void UIPopupController::Hide() {
    if (Locked) return;
    Locked = true;
    // Raised with Locked already set, so a handler that calls Hide again returns at once instead
    // of recursing.
    OnHideBegin.Raise();

    CancelAnimation();
    platform::Tween& tween = platform::Engine::Current().GetTweens().Scale(GetGameObject(), kClosedScale, _animationTime);
    tween.SetEase(platform::Ease::Linear).OnComplete([this] {
        _scaleTween = {};
        GetGameObject().SetActive(false);
        Locked = false;
    });
    _scaleTween = tween.Handle();
    // Released after OnHideBegin, so its handlers can still read the parameters.
    Parameters.reset();
}

void UIPopupController::HideInstantly() {
    if (Locked) return;
    Locked = true;
    OnHideBegin.Raise();
    CancelAnimation();
    GetGameObject().SetActive(false);
    Locked = false;
    Parameters.reset();
}

void UIPopupController::CancelAnimation() {
    // Until the frame after Show only the routine exists, later only the tween, so both are
    // stopped.
    StopRoutine(_openRoutine);
    if (_scaleTween) platform::Engine::Current().GetTweens().Cancel(_scaleTween);
}

}  // namespace rr
