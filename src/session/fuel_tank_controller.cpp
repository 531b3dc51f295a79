/*
 * Handles the picking of a fuel canister: a contact that passes the filters refuels the car, is
 * announced, and starts a fade that is handed Disable as its callback.
 */
#include "session/fuel_tank_controller.h"

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider_2d.h"
#include "session/gameplay_controller.h"
#include "session/pickup_fade.h"
#include "shell/sound_manager.h"
#include "vehicle/car_controller.h"

namespace rr {

void FuelTankController::OnTriggerEnter(platform::Collider2D& other) {
    if (GameplayController::State != GameplayState::Play || _used) return;
    if (!other.CompareTag("Car")) return;
    CarController* car = other.GetGameObject().GetComponentInParent<CarController>();
    if (car == nullptr) return;
    car->RestoreFuel();
    // Set only once a car has been found, so rejected contacts leave the canister available. The
    // tank is filled before OnFuelPicked is raised.
    _used = true;
    OnFuelPicked.Raise();
    SoundManager::Instance().PlaySFX(_pickSound);
    StartPickupFade(GetGameObject(), [this] { Disable(); });
}

void FuelTankController::Disable() {
    GetGameObject().SetActive(false);
    platform::Engine::Current().Destroy(GetGameObject());
}

}  // namespace rr
