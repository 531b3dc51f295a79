/*
 * Runs a restartable countdown from each entry into the roof trigger and tells the car when it
 * runs out.
 */
#include "vehicle/car_cap_controller.h"

#include "platform/objects/game_object.h"
#include "vehicle/car_controller.h"

namespace rr {

void CarCapController::SetUpsideDown(bool value) {
    // Stopping first keeps at most one countdown alive, so a second collider entering starts the
    // wait again instead of adding another.
    StopRoutine(_timeOutRoutine);
    if (value) _timeOutRoutine = StartRoutine(TimeOut());
}

void CarCapController::OnEnable() {
    if (_carController == nullptr) _carController = GetGameObject().GetComponentInParent<CarController>();
}

void CarCapController::OnTriggerEnter(platform::Collider2D& /*other*/) { SetUpsideDown(true); }

void CarCapController::OnTriggerExit(platform::Collider2D& /*other*/) { StopRoutine(_timeOutRoutine); }

platform::Routine CarCapController::TimeOut() {
    co_await platform::Seconds(kTimeOut);  // scaled: a pause stretches the wait
    if (_carController != nullptr) _carController->SetUpsideDown();
}

}  // namespace rr
