/*
 * Pops up a label for each cup reward and hides it again after a while. The cup methods choose a
 * label, a text cached by OnStart and a tween handle, and ShowReward does the rest: it writes the
 * text, grows the label from nothing and, when the growth completes, starts HideLater. A label is
 * therefore visible for about 2.1 s of game time, 0.1 growing and 2 at full size.
 */
#include "hud/ui_reward_controller.h"

#include <memory>

#include "platform/loop/engine.h"
#include "platform/ui/text.h"
#include "shell/localize.h"

namespace rr {

namespace {
constexpr float kPopInTime = 0.1f;  // game seconds
constexpr float kShownTime = 2.0f;  // game seconds after the pop-in

void Hide(platform::ui::Text* label) {
    if (label != nullptr) label->GetGameObject().SetActive(false);
}
}  // namespace

void UIRewardController::OnStart() {
    // Kept for the whole level: a language change meanwhile does not reach them.
    _bronzeCupText = Localize("GameplayBronzeCup");
    _silverCupText = Localize("GameplaySilverCup");
    _goldCupText = Localize("GameplayGoldCup");
    Hide(_bronzePointLabel);
    Hide(_silverPointLabel);
    Hide(_airTimeLabel);
    Hide(_countLabel);
}

void UIRewardController::ShowBronzeCupReward(int rewardValue) {
    ShowReward(_bronzePointLabel, _bronzeCupText, _bronzeCupTween, rewardValue);
}

void UIRewardController::ShowSilverCupReward(int rewardValue) {
    ShowReward(_silverPointLabel, _silverCupText, _silverCupTween, rewardValue);
}

void UIRewardController::ShowGoldCupReward(int rewardValue) {
    // Shares the silver tween handle as well as the label, so a gold reward cancels a silver
    // growth still running on that label.
    ShowReward(_silverPointLabel, _goldCupText, _silverCupTween, rewardValue);
}

void UIRewardController::ShowAirTimeReward(int rewardValue) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (_airTimeTween) tweens.Cancel(_airTimeTween);
    if (_countLabel != nullptr) _countLabel->SetText("+" + std::to_string(rewardValue));
    Hide(_airTimeLabel);
}

void UIRewardController::ShowReward(platform::ui::Text* label, const std::string& text,
                                    platform::TweenHandle& tween, int rewardValue) {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (tween) tweens.Cancel(tween);
    if (label == nullptr) return;
    label->SetText(text + " +" + std::to_string(rewardValue));
    platform::GameObject* object = &label->GetGameObject();
    object->SetActive(true);
    // Back to zero, so a label that is already showing pops in again for the new reward.
    object->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    // The tween belongs to the engine and may complete after this object is gone, so the callback
    // checks the token before it uses this.
    const std::weak_ptr<void> alive = GetGameObject().LifetimeToken();
    tween = tweens.Scale(*object, {1.0f, 1.0f, 1.0f}, kPopInTime)
                .SetEase(platform::Ease::Linear)
                .OnComplete([this, alive, object] {
                    if (!alive.expired()) StartRoutine(HideLater(object));
                })
                .Handle();
}

platform::Routine UIRewardController::HideLater(platform::GameObject* label) {
    // Taken before the wait, because the label may be destroyed during it and the plain pointer
    // cannot tell.
    const std::weak_ptr<void> alive = label->LifetimeToken();
    co_await platform::Seconds(kShownTime);
    if (!alive.expired()) label->SetActive(false);
}

}  // namespace rr
