/*
 * Mirrors the car's fuel on a slider: SetCar copies the current tank size and level, then
 * subscribes both setters to later changes. Without a slider the setters do nothing.
 */
#include "hud/ui_fuel_level_controller.h"

#include "platform/ui/slider.h"
#include "vehicle/car_controller.h"

namespace rr {

void UIFuelLevelController::SetCar(CarController& car) {
    MaxValueChanged(car.MaxFuel());
    ValueChanged(car.FuelLevel());
    car.OnFuelChanged.Subscribe([this](float value) { ValueChanged(value); });
    car.OnMaxFuelChanged.Subscribe([this](float value) { MaxValueChanged(value); });
}

void UIFuelLevelController::ValueChanged(float newValue) {
    if (_slider != nullptr) _slider->SetValue(newValue);
}

void UIFuelLevelController::MaxValueChanged(float newValue) {
    if (_slider != nullptr) _slider->SetMaxValue(newValue);
}

}  // namespace rr
