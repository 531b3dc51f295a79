#pragma once

#include "platform/objects/component.h"

namespace rr {

class PedalController;

// The two on-screen pedals: a touch in the lower part of the screen presses gas on the right half
// and the brake on the left half. The pedal state becomes one smoothed value in [-1, 1] (full brake
// or reverse to full gas), published in Horizontal for the car. Live only while the session plays.
class InputController final : public platform::Component {
public:
    /// The published pedal value, -1 (brake, reverse) to +1 (gas); 0 outside play.
    static float Horizontal;
    /// The smoothed pedal value carried from frame to frame.
    static float Vertical;

    bool NoGravity = false;  ///< kept with the scene; nothing reads it
    float Sensivity = 3.0f;  ///< value units per second towards ±1 while a pedal is held
    float Gravity = 3.0f;    ///< value units per second back to 0 while no pedal is held

    /// The pedal images that show the pressed state (either may be nullptr).
    void SetPedals(PedalController* gasPedal, PedalController* breakPedal);
    /// Height of the pedal zone as a fraction of the screen height, from the bottom; applied from
    /// the next frame of play.
    void SetPedalsHeightRatio(float ratio) { _pedalsHeightRatio = ratio; }

    /// Presses or releases the gas pedal; the touch scan overwrites it each frame of play.
    void SetGas(bool state) { _isGas = state; }
    /// Presses or releases the brake pedal; the touch scan overwrites it each frame of play.
    void SetBreak(bool state) { _isBreak = state; }

    /// x in pixels splitting brake (left, inclusive) from gas (right); follows the screen size.
    int ScreenCenter() const { return _screenCenter; }
    /// y in pixels at and above which touches are ignored.
    int PedalTopBorder() const { return _pedalTopBorder; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void MeasureZone();
    void ScanTouches();
    void Smooth(float dt);

    PedalController* _gasPedal = nullptr;
    PedalController* _breakPedal = nullptr;
    float _pedalsHeightRatio = 0.8f;
    int _screenCenter = 0;
    int _pedalTopBorder = 0;
    bool _isGas = false;
    bool _isBreak = false;
    bool _zoneMeasured = false;
};

}  // namespace rr
