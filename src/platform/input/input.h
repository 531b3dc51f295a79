#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the left mouse button, or a key's virtual touch) on the screen.
struct Touch {
    int fingerId = 0;                       ///< stable while the finger stays down
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;                       ///< pixels from the bottom-left corner
    bool fromKey = false;                   ///< a desktop key's virtual pedal touch (the interface ignores it)
    bool seen = false;                      ///< already reported in a frame (internal bookkeeping)
};

/// Menu navigation from the keyboard (arrows, Enter, Escape) or a gamepad (d-pad, stick, A, B).
enum class NavigationKey { Up, Down, Left, Right, Press, Back };

/// Keys the desktop build reacts to outside the game's touch input.
enum class DebugKey { ToggleFullscreen, ToggleDiagnostics, TogglePhysicsDebug };

// The touch state of the current frame and the screen size, as the window system reports them.
class Input {
public:
    /// Touches of this frame in the platform's order (a touch that ended shows once as Ended).
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static const Touch& GetTouch(int index) { return Touches()[static_cast<std::size_t>(index)]; }
    /// True while at least one game controller is connected.
    static bool GamepadConnected();
    /// Screen size in pixels.
    static int ScreenWidth();
    static int ScreenHeight();
};

// The writable side, owned by the engine's window system (or a test that injects touches).
class InputState {
public:
    /// Starts a new frame: touches that ended and were reported in a frame go, reported ones
    /// become Stationary until they move. A press or release made between frames (automation)
    /// shows in the next frame, exactly once.
    void BeginFrame();
    /// Ends a frame: every touch present has now been reported.
    void EndFrame();
    void Press(int fingerId, Vector2 position, bool fromKey = false);
    void MoveTo(int fingerId, Vector2 position);
    void Release(int fingerId);
    /// Lets go of every touch without a release (focus lost, minimised, application paused): each
    /// shows once more as Canceled, so the interface clicks nothing and no pedal stays held.
    void CancelAll();
    void SetScreenSize(int width, int height);
    /// A navigation key went down; it shows in this frame's (or, between frames, the next frame's)
    /// NavigationPresses, once.
    void PressNavigation(NavigationKey key);
    /// Navigation keys pressed for this frame, in order.
    const std::vector<NavigationKey>& NavigationPresses() const { return _navigation; }

    /// While on (a level being driven) the arrow keys and a gamepad's buttons drive the pedals:
    /// only Back navigates, and a gamepad's B is the brake rather than Back.
    void SetPedalMode(bool pedalMode) { _pedalMode = pedalMode; }
    bool PedalMode() const { return _pedalMode; }

    /// How far the gamepads press the pedals this frame, 0 (released) to 1 (fully pressed).
    struct GamepadPedals {
        float gas = 0.0f;
        float brake = 0.0f;
    };
    void SetGamepadPedals(GamepadPedals pedals) { _gamepadPedals = pedals; }
    GamepadPedals Pedals() const { return _gamepadPedals; }
    /// How many game controllers are connected.
    void SetGamepadCount(int count) { _gamepadCount = count; }
    int GamepadCount() const { return _gamepadCount; }

    const std::vector<Touch>& Touches() const { return _touches; }
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }

    /// Raised once per press of a desktop debug key.
    Event<DebugKey> OnDebugKey;

    /// The state of the running engine's input (a detached state when none exists).
    static InputState& Current();

private:
    std::vector<Touch> _touches;
    std::vector<NavigationKey> _navigation;
    GamepadPedals _gamepadPedals;
    int _gamepadCount = 0;
    bool _pedalMode = false;
    int _width = 1920;
    int _height = 1080;
};

}  // namespace platform
