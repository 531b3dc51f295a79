/*
 * Merges every connected game controller into one set of pedals and navigation keys for
 * InputState. Each PollEvents call refreshes SDL's state, drops and opens controllers, combines
 * their readings, then reports keys that have just gone down by comparing with the previous poll.
 * If SDL's controller support did not start, polling does nothing.
 */
#include "platform/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/input/input.h"
#include "platform/log/log.h"

namespace platform {

namespace {
float AxisAmount(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL axes run from -32768 to 32767, so the lowest value would land slightly below -1 without
    // the clamp.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f, 1.0f);
}

float TriggerAmount(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    const float amount = AxisAmount(controller, axis);
    // Values above the dead zone are not rescaled, so the amount jumps from 0 to the threshold.
    return amount < Gamepads::kTriggerDeadZone ? 0.0f : amount;
}

bool Button(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

std::string Name(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name != nullptr ? name : "a game controller";
}
}  // namespace

Gamepads::Gamepads() {
    // Controllers keep working while another window has the focus (tests, a second screen).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    _ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_ready) Log::Message(std::string("No game controller support: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // Controllers are closed before the subsystem that they belong to shuts down.
    for (SDL_GameController* controller : _controllers) SDL_GameControllerClose(controller);
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Reconnect() {
    // Detached controllers go first, and each name is read before its handle is closed.
    std::erase_if(_controllers, [](SDL_GameController* controller) {
        if (SDL_GameControllerGetAttached(controller) == SDL_TRUE) return false;
        Log::Message("Game controller disconnected: " + Name(controller));
        SDL_GameControllerClose(controller);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) continue;
        // The loop index is only a position in the current device list, so the device is matched
        // by its instance id. The lookup gives null for a joystick nobody has opened.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        const bool open = joystick != nullptr && std::any_of(_controllers.begin(), _controllers.end(), [&](auto* c) {
                              return SDL_GameControllerGetJoystick(c) == joystick;
                          });
        if (open) continue;
        // A controller that fails to open is not remembered, so the next poll tries it again.
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            _controllers.push_back(controller);
            Log::Message("Game controller connected: " + Name(controller));
        }
    }
}

Gamepads::Held Gamepads::ReadNavigation(SDL_GameController* controller) const {
    const float x = AxisAmount(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const float y = AxisAmount(controller, SDL_CONTROLLER_AXIS_LEFTY);  // positive is down
    Held held{};
    held[Up] = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold;
    held[Down] = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold;
    held[Left] = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold;
    held[Right] = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold;
    held[Press] = Button(controller, SDL_CONTROLLER_BUTTON_A);
    // B is also the brake in PollEvents, so it counts as Back only outside pedal mode; Start
    // always does.
    held[Back] = Button(controller, SDL_CONTROLLER_BUTTON_START) ||
                 (Button(controller, SDL_CONTROLLER_BUTTON_B) && !InputState::Current().PedalMode());
    return held;
}

void Gamepads::PollEvents() {
    InputState& input = InputState::Current();
    if (!_ready) return;
    // Refreshes button, axis and attachment state, so it must precede Reconnect and the reads
    // below.
    SDL_GameControllerUpdate();
    Reconnect();
    InputState::GamepadPedals pedals;
    Held held{};
    for (SDL_GameController* controller : _controllers) {
        const float gas = Button(controller, SDL_CONTROLLER_BUTTON_A)
                              ? 1.0f
                              : TriggerAmount(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        const float brake = Button(controller, SDL_CONTROLLER_BUTTON_B)
                                ? 1.0f
                                : TriggerAmount(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        // The strongest input wins across controllers: triggers at 0.3 and 0.8 give 0.8, and a
        // held A button gives full gas.
        pedals.gas = std::max(pedals.gas, gas);
        pedals.brake = std::max(pedals.brake, brake);
        const Held one = ReadNavigation(controller);
        for (int i = 0; i < SourceCount; ++i) held[i] = held[i] || one[i];
    }
    input.SetGamepadPedals(pedals);
    input.SetGamepadCount(static_cast<int>(_controllers.size()));
    // Indexed by the same i as held, so the order here must match the indices that ReadNavigation
    // fills.
    constexpr NavigationKey kKeys[SourceCount] = {NavigationKey::Up,   NavigationKey::Down,  NavigationKey::Left,
                                                  NavigationKey::Right, NavigationKey::Press, NavigationKey::Back};
    for (int i = 0; i < SourceCount; ++i) {
        // Only a change from up to down counts, so holding a button sends one press. Since
        // controllers are merged first, pressing Up on a second one while the first holds it sends
        // nothing new.
        if (held[i] && !_held[i]) input.PressNavigation(kKeys[i]);
    }
    _held = held;
}

}  // namespace platform
