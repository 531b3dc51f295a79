#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class Slider;
}

namespace rr {

class CarController;

// The fuel gauge: a slider whose maximum is the car's tank size and whose value is its fuel level,
// both in the car's fuel units. Inert until SetCar.
class UIFuelLevelController final : public platform::Component {
public:
    /// The gauge's slider (set with the scene).
    explicit UIFuelLevelController(platform::ui::Slider* slider = nullptr) : _slider(slider) {}

    /// Shows the car's tank (maximum first, so the value is not clamped by the old one) and follows
    /// its fuel and tank-size changes for the life of the car.
    void SetCar(CarController& car);
    void ValueChanged(float newValue);
    void MaxValueChanged(float newValue);

    platform::ui::Slider* Slider() const { return _slider; }

private:
    platform::ui::Slider* _slider = nullptr;
};

}  // namespace rr
