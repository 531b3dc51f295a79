/*
 * Writes the car's distance into a label: SetCar subscribes to the car's distance event, and each
 * change it reports rewrites the text.
 */
#include "hud/ui_distance_controller.h"

#include <string>

#include "platform/ui/text.h"
#include "vehicle/car_controller.h"

namespace rr {

void UIDistanceController::SetCar(CarController& car) {
    car.OnDistanceChanged.Subscribe([this](int distance) { ValueChanged(distance); });
}

void UIDistanceController::ValueChanged(int distance) {
    if (_distanceLabel != nullptr) _distanceLabel->SetText(std::to_string(distance) + "m");
}

}  // namespace rr
