#include "vehicle/input_controller.h"

#include <string>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "session/gameplay_controller.h"
#include "vehicle/pedal_controller.h"

namespace rr {

float InputController::Horizontal = 0.0f;
float InputController::Vertical = 0.0f;

void InputController::SetPedals(PedalController* gasPedal, PedalController* breakPedal) {
    _gasPedal = gasPedal;
    _breakPedal = breakPedal;
}

void InputController::OnCreate() {
    // Each level scene brings its own pedals, and a new run starts with them released: the value
    // smoothed in an earlier run (a restart with the gas down) is not carried into this one.
    Vertical = 0.0f;
    Horizontal = 0.0f;
}

void InputController::OnEnable() {
    MeasureZone();
}

void InputController::MeasureZone() {
    // On the desktop the window can change size during a run (F11, a resize): the zone follows it, as
    // the keys' and the mouse's touches do.
    const int center = platform::Input::ScreenWidth() / 2;
    const int border =
        static_cast<int>(_pedalsHeightRatio * static_cast<float>(platform::Input::ScreenHeight()));
    if (_zoneMeasured && center == _screenCenter && border == _pedalTopBorder) return;
    _zoneMeasured = true;
    _screenCenter = center;
    _pedalTopBorder = border;
    platform::Log::Message(
        "Input controller initialized with screen center=" + std::to_string(_screenCenter) +
        " and top border=" + std::to_string(_pedalTopBorder));
}

void InputController::OnFrame() {
    if (GameplayController::State != GameplayState::Play) {
        _isGas = false;
        _isBreak = false;
        Horizontal = 0.0f;
        return;
    }
    MeasureZone();
    ScanTouches();
    Smooth(platform::Time::DeltaTime());
}

void InputController::ScanTouches() {
    _isGas = false;
    _isBreak = false;
    const float border = static_cast<float>(_pedalTopBorder);
    const float center = static_cast<float>(_screenCenter);
    for (const platform::Touch& touch : platform::Input::Touches()) {
        if (touch.position.y >= border) continue;
        if (touch.position.x > center) {
            _isGas = true;
        } else {
            _isBreak = true;
        }
    }
    if (_gasPedal != nullptr) _gasPedal->SetPressed(_isGas);
    if (_breakPedal != nullptr) _breakPedal->SetPressed(_isBreak);
}

void InputController::Smooth(float dt) {
    float target = 0.0f;
    float rate = Gravity;
    if (_isBreak) {
        if (Vertical > 0.0f) Vertical = 0.0f;
        target = -1.0f;
        rate = Sensivity;
    } else if (_isGas) {
        if (Vertical < 0.0f) Vertical = 0.0f;
        target = 1.0f;
        rate = Sensivity;
    }
    Vertical = platform::MoveTowards(Vertical, target, rate * dt);
    Horizontal = Vertical;
}

}  // namespace rr
