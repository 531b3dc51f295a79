#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class RectTransform;
}

namespace rr {

class CarController;

// Where the tachometer's needle points: the angles of the dial's art and the rpm at its end.
// Angles are degrees about the screen normal, counter-clockwise positive, 0 with the needle up.
struct TachometerScale {
    float MinAngle = 135.0f;        ///< needle angle at 0 rpm, degrees
    float MaxAngle = -135.0f;       ///< needle angle at MaxScaleValue, degrees
    float MaxScaleValue = 8000.0f;  ///< rpm at the end of the printed scale
};

// The tachometer: turns the needle to angle(rpm) = _minAngle + rpm × _step, with _step set so that
// _maxScaleValue lands on _maxAngle. Rpm past the scale turn the needle past its end.
class UITachometerController final : public platform::Component {
public:
    explicit UITachometerController(platform::ui::RectTransform* arrow = nullptr, TachometerScale scale = {})
        : _minAngle(scale.MinAngle),
          _maxAngle(scale.MaxAngle),
          _maxScaleValue(scale.MaxScaleValue),
          _arrow(arrow) {}

    /// Works out the step, shows the idle 600 rpm at once and follows the car's rpm.
    void SetCar(CarController& car);
    /// Points the needle at this rpm.
    void ValueChanged(float newValue);

    /// Degrees per rpm, set by SetCar.
    float Step() const { return _step; }

private:
    float _step = 0.0f;
    float _minAngle;
    float _maxAngle;
    float _maxScaleValue;
    platform::ui::RectTransform* _arrow;
};

}  // namespace rr
