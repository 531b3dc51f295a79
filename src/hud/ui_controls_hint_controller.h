#pragma once

#include <string_view>

#include "platform/objects/component.h"

namespace platform {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace platform

namespace rr {

class PedalController;

// What the controls hint is made of, set by its builder.
struct UIControlsHintControllerDef {
    platform::ui::RectTransform* Panel = nullptr;   ///< the hint's panel, grown in and out
    platform::GameObject* GamepadRow = nullptr;     ///< the gamepad's row, shown while a pad is connected
    platform::ui::RectTransform* Footer = nullptr;  ///< the last line, moved up when the pad row is hidden
    const PedalController* GasPedal = nullptr;      ///< a press of either pedal dismisses the hint
    const PedalController* BrakePedal = nullptr;
    float ShowSeconds = 8.0f;  ///< game seconds the hint stays without a pedal press
};

// The hint of the controls on a player's first level start: which keys, which halves of the screen
// and which gamepad buttons press the pedals. It overlays the HUD without pausing and catches no
// touch; it goes at the first pedal press or after ShowSeconds. Shown once: the stored "ControlsHintSeen"
// records it, and the settings window clears it to show the hint again at the next level start.
class UIControlsHintController final : public platform::Component {
public:
    /// The stored-settings key of the "hint already shown" flag (int, 1 or 0).
    static constexpr std::string_view kSeenKey = "ControlsHintSeen";
    /// Seconds the panel takes to grow in or shrink away.
    static constexpr float kPopSeconds = 0.25f;

    explicit UIControlsHintController(UIControlsHintControllerDef def = {}) : _def(def) {}

    /// The hint was shown already (stored "ControlsHintSeen" is 1).
    static bool Seen();
    /// Stores 1 for true (never show again) and 0 for false (show at the next level start).
    static void SetSeen(bool seen);

    /// The hint is on screen and not yet going.
    bool Showing() const { return _showing; }

private:
    void OnStart() override;
    void OnFrame() override;
    void ShowGamepadRow(bool connected);
    void Dismiss();

    UIControlsHintControllerDef _def;
    bool _showing = false;
    bool _gamepadShown = false;
    float _shownSeconds = 0.0f;
};

}  // namespace rr
