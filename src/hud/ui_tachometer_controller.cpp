/*
 * Turns a needle with the car's rpm, mapping it linearly to an angle: zero gives _minAngle and
 * _maxScaleValue gives _maxAngle.
 */
#include "hud/ui_tachometer_controller.h"

#include "platform/objects/transform.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/car_controller.h"

namespace rr {

namespace {
constexpr float kIdleRpm = 600.0f;  // the car's rpm with no pedal pressed
}

void UITachometerController::SetCar(CarController& car) {
    // Must be set before ValueChanged, which multiplies the rpm by it.
    _step = (_maxAngle - _minAngle) / _maxScaleValue;
    ValueChanged(kIdleRpm);
    car.OnRpmChanged.Subscribe([this](float rpm) { ValueChanged(rpm); });
}

void UITachometerController::ValueChanged(float newValue) {
    if (_arrow == nullptr) return;
    _arrow->GetTransform().SetRotation(_minAngle + _step * newValue);
}

}  // namespace rr
