/*
 * Keeps the touches, navigation presses and screen size that the static Input readers report, in
 * one InputState per engine that Current finds or creates. Touch changes may arrive at any time,
 * and a new phase clears the seen flag. BeginFrame then drops or settles only touches already
 * seen, and EndFrame marks the present ones seen, so the two must bracket each frame.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/loop/engine.h"

namespace platform {

namespace {
// The input of an engine lives in a system of its own so tests without media still have one.
class InputHolder final : public EngineSystem {
public:
    InputState state;
};
}  // namespace

InputState& InputState::Current() {
    static InputState detached;
    if (!Engine::Exists()) return detached;
    Engine& engine = Engine::Current();
    if (auto* holder = engine.GetSystem<InputHolder>()) return holder->state;
    // The holder is added on first use and belongs to the engine, so a returned reference must not
    // outlive it. Nothing stored in the detached state carries over.
    auto& holder = engine.AddSystem(std::make_unique<InputHolder>());
    holder.state.SetScreenSize(engine.Config().windowWidth, engine.Config().windowHeight);
    return holder.state;
}

const std::vector<Touch>& Input::Touches() { return InputState::Current().Touches(); }
bool Input::GamepadConnected() { return InputState::Current().GamepadCount() > 0; }
int Input::ScreenWidth() { return InputState::Current().ScreenWidth(); }
int Input::ScreenHeight() { return InputState::Current().ScreenHeight(); }

void InputState::BeginFrame() {
    // A touch released between frames is Ended but unseen, so it survives this pass, shows for one
    // frame, is marked seen by EndFrame and goes at the next pass.
    std::erase_if(_touches, [](const Touch& t) {
        return t.seen && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    });
    for (Touch& t : _touches) {
        if (t.seen && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) t.phase = TouchPhase::Stationary;
    }
}

void InputState::EndFrame() {
    for (Touch& t : _touches) t.seen = true;
    // Cleared at the end rather than in BeginFrame, so keys pressed between frames last into the
    // next one.
    _navigation.clear();
}

void InputState::PressNavigation(NavigationKey key) { _navigation.push_back(key); }

void InputState::Press(int fingerId, Vector2 position, bool fromKey) {
    for (Touch& t : _touches) {
        if (t.fingerId == fingerId) {
            t.position = position;
            t.phase = TouchPhase::Began;
            t.fromKey = fromKey;
            t.seen = false;
            return;
        }
    }
    _touches.push_back(Touch{fingerId, TouchPhase::Began, position, fromKey, false});
}

void InputState::MoveTo(int fingerId, Vector2 position) {
    for (Touch& t : _touches) {
        if (t.fingerId != fingerId || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (t.position == position) return;
        t.position = position;
        // A touch still in Began takes the new position but keeps its phase, so a move cannot hide
        // the press.
        if (t.phase != TouchPhase::Began) {
            t.phase = TouchPhase::Moved;
            t.seen = false;
        }
    }
}

void InputState::Release(int fingerId) {
    for (Touch& t : _touches) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            t.phase = TouchPhase::Ended;
            t.seen = false;
        }
    }
}

void InputState::CancelAll() {
    for (Touch& t : _touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Canceled;
        t.seen = false;
    }
}

void InputState::SetScreenSize(int width, int height) {
    _width = width;
    _height = height;
}

}  // namespace platform
