#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class Text;
}

namespace rr {

class CarController;

// The distance label: the car's distance in metres followed by "m" ("123m").
class UIDistanceController final : public platform::Component {
public:
    explicit UIDistanceController(platform::ui::Text* distanceLabel = nullptr)
        : _distanceLabel(distanceLabel) {}

    /// Follows the car's distance; the label keeps its text until the first change.
    void SetCar(CarController& car);
    void ValueChanged(int distance);

private:
    platform::ui::Text* _distanceLabel;
};

}  // namespace rr
