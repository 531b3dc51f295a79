/*
 * Handles the picking of a coin: OnTriggerEnter filters contacts, marks the coin used, announces
 * it and starts a fade that is handed Disable as its callback.
 */
#include "session/coin_controller.h"

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider_2d.h"
#include "session/gameplay_controller.h"
#include "session/pickup_fade.h"
#include "shell/sound_manager.h"
#include "vehicle/car_controller.h"

namespace rr {

void CoinController::OnTriggerEnter(platform::Collider2D& other) {
    if (GameplayController::State != GameplayState::Play || _used) return;
    if (other.GetGameObject().GetComponentInParent<CarController>() == nullptr) return;
    // Set before the event, so another collider of the same car cannot earn the value twice.
    _used = true;
    OnCoinPicked.Raise(_nominal);
    SoundManager::Instance().PlaySFX(_pickSound);
    StartPickupFade(GetGameObject(), [this] { Disable(); });
}

void CoinController::Disable() {
    GetGameObject().SetActive(false);
    platform::Engine::Current().Destroy(GetGameObject());
}

}  // namespace rr
