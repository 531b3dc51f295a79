#pragma once

#include "platform/objects/component.h"
#include "platform/routines/routine.h"

namespace rr {

class CarController;

// Reports a car that stays on its roof long enough to end the run. Sits on the roof trigger (the
// cap), a child of the car: while something stays inside for 3 seconds of game time, the car's
// SetUpsideDown() is called. Any exit cancels, even with another collider still inside.
class CarCapController final : public platform::Component {
public:
    /// Seconds of scaled game time on the roof before the car is reported.
    static constexpr float kTimeOut = 3.0f;

    /// true restarts the full wait; false cancels it.
    void SetUpsideDown(bool value);

private:
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnTriggerExit(platform::Collider2D& other) override;
    platform::Routine TimeOut();

    CarController* _carController = nullptr;
    platform::RoutineHandle _timeOutRoutine;
};

}  // namespace rr
