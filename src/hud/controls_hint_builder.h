#pragma once

namespace platform {
class GameObject;
}

namespace rr {

class PedalController;
class UIControlsHintController;

/// Builds the first-run controls hint ("ControlsHint") on the HUD's canvas: a dark panel right of the
/// car with a row per way of pressing the pedals (keys, mouse, gamepad) under the two pedals' pictures,
/// and a line about the mouse and the pause key. Every part lets touches through.
UIControlsHintController& BuildControlsHint(platform::GameObject& canvas, const PedalController& gas,
                                            const PedalController& brake);

}  // namespace rr
