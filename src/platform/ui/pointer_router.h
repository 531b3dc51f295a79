#pragma once

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// Turns touches into pointer notifications: down on the object hit at the press, a drag for the
// nearest drag handler once the finger moves past the threshold (which cancels the click), up at
// the release, and a click when press and release find the same click handler.
class PointerRouter {
public:
    /// The topmost touch-catching object at a pixel (from the bottom-left), or nullptr.
    using Raycast = std::function<GameObject*(Vector2)>;

    explicit PointerRouter(Raycast raycast);

    /// Canvas units a finger must move before a drag starts (scaled to pixels by the screen).
    static constexpr float kDragThreshold = 10.0f;

    /// Routes one frame's touches; fingers no longer reported are cancelled without a click.
    void Process(const std::vector<Touch>& touches);
    /// A finger goes down at a pixel.
    void Press(int finger, Vector2 pixels);
    /// A finger moves to a pixel.
    void Move(int finger, Vector2 pixels);
    /// A finger comes up at a pixel; returns the object whose handlers got a click, or nullptr.
    GameObject* Release(int finger, Vector2 pixels, bool allowClick);
    /// Cancels every finger (no clicks).
    void CancelAll();

private:
    struct Tracked {
        GameObject* object = nullptr;
        std::weak_ptr<void> lifetime;
        void Set(GameObject* o);
        GameObject* Get() const;
    };
    struct Pointer {
        int finger = 0;
        Vector2 pressPosition;
        Vector2 position;
        Tracked pressed;  // the object hit at the press
        Tracked down;     // receives the up notification
        Tracked click;    // must match at the release for a click
        Tracked drag;     // receives the drag
        bool eligibleForClick = true;
        bool dragging = false;
    };
    Pointer* Find(int finger);

    Raycast _raycast;
    std::list<Pointer> _pointers;  // stable addresses while handlers run
    std::vector<int> _reported;    // fingers seen by the current Process, kept between frames
};

}  // namespace platform::ui
