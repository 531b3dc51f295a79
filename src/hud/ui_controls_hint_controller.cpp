/*
 * Shows the controls panel once, then removes it. OnStart either deactivates the object or marks
 * the hint as seen and grows the panel in; OnFrame then follows the gamepad connection and waits
 * for a pedal press or the time limit, and Dismiss shrinks the panel and deactivates the object.
 * _showing is set only once a panel is known to exist, so the later steps use it unchecked.
 */
#include "hud/ui_controls_hint_controller.h"

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/storage/settings_store.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/pedal_controller.h"

namespace rr {

namespace {
constexpr float kRowHeight = 64.0f;  // canvas units between the rows of the panel
}

bool UIControlsHintController::Seen() {
    // A key that was never stored reads as 0, so a new player counts as not having seen the hint.
    return platform::Engine::Current().Settings().GetInt(kSeenKey, 0) == 1;
}

void UIControlsHintController::SetSeen(bool seen) {
    platform::Engine::Current().Settings().SetInt(kSeenKey, seen ? 1 : 0);
}

void UIControlsHintController::OnStart() {
    if (Seen() || _def.Panel == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    SetSeen(true);  // at the showing, so a run left at once still counts as seen
    _showing = true;
    _gamepadShown = !platform::Input::GamepadConnected();  // forces the first layout
    ShowGamepadRow(!_gamepadShown);
    platform::GameObject& panel = _def.Panel->GetGameObject();
    panel.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    platform::Engine::Current()
        .GetTweens()
        .Scale(panel, {1.0f, 1.0f, 1.0f}, kPopSeconds)
        .SetEase(platform::Ease::OutBack);
}

void UIControlsHintController::OnFrame() {
    if (!_showing) return;
    ShowGamepadRow(platform::Input::GamepadConnected());
    _shownSeconds += platform::Time::DeltaTime();
    const bool pressed = (_def.GasPedal != nullptr && _def.GasPedal->Value()) ||
                         (_def.BrakePedal != nullptr && _def.BrakePedal->Value());
    if (pressed || _shownSeconds >= _def.ShowSeconds) Dismiss();
}

void UIControlsHintController::ShowGamepadRow(bool connected) {
    // Size and footer move by relative steps, so only a change may pass; otherwise the call made
    // every frame would add another 64 units each time.
    if (connected == _gamepadShown) return;
    _gamepadShown = connected;
    if (_def.GamepadRow != nullptr) _def.GamepadRow->SetActive(connected);
    // The panel ends under its last line: one row shorter without the pad's row.
    const float change = connected ? kRowHeight : -kRowHeight;
    _def.Panel->SizeDelta.y += change;
    if (_def.Footer != nullptr) _def.Footer->AnchoredPosition.y -= change;
}

void UIControlsHintController::Dismiss() {
    // Cleared first, so OnFrame does not call Dismiss again and restart the shrinking on each
    // frame.
    _showing = false;
    platform::GameObject& panel = _def.Panel->GetGameObject();
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    // The grow-in may still be running and would work against the shrinking on the same scale.
    tweens.CancelAllOf(panel);
    platform::GameObject* root = &GetGameObject();
    tweens.Scale(panel, {0.0f, 0.0f, 1.0f}, kPopSeconds).SetEase(platform::Ease::OutQuad).OnComplete([root] {
        root->SetActive(false);
    });
}

}  // namespace rr
