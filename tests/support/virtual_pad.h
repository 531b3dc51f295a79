#pragma once

#include <SDL.h>

namespace rr::testing {

// A controller that exists only in SDL: plugged in and out, with axes and buttons set by the test.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        _index = SDL_JoystickAttachVirtualEx(&desc);
        if (_index >= 0) _joystick = SDL_JoystickOpen(_index);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool Plugged() const { return _joystick != nullptr; }
    void Axis(SDL_GameControllerAxis axis, float amount) {
        SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(amount * 32767.0f));
    }
    // A trigger's joystick axis runs over the whole range, released at the bottom.
    void Trigger(SDL_GameControllerAxis axis, float amount) {
        SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(-32768.0f + amount * 65535.0f));
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
    }
    void Unplug() {
        if (_joystick == nullptr) return;
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        SDL_JoystickDetachVirtual(_index);
    }

private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

}  // namespace rr::testing
