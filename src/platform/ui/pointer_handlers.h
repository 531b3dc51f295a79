#pragma once

#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// One touch as the interface reports it to handlers (the "click data").
struct PointerEvent {
    int FingerId = 0;                     ///< the touch's finger id (the mouse is -1)
    Vector2 Position;                     ///< pixels from the bottom-left corner, now
    Vector2 PressPosition;                ///< pixels, where the finger went down
    Vector2 Delta;                        ///< pixels moved since this touch's previous event
    GameObject* PressedObject = nullptr;  ///< the graphic's object hit when the finger went down; may be none
    bool Dragging = false;                ///< the touch is past the drag threshold and drags
};

// Interfaces a component implements (alongside platform::Component) to receive touches. A touch
// goes to the topmost graphic under it that catches touches, then up the hierarchy to the first
// object with a component implementing the interface; every such component on that object gets it.

// Press and release on the same object without dragging.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// A click on the object.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
    /// False while the handler ignores clicks (a disabled button); such objects are not listed as clickable.
    virtual bool AcceptsClicks() const { return true; }
};

// The finger went down on the object.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    /// The finger went down on the object or a descendant.
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// The finger that went down on the object came up (anywhere), or started dragging something else.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// The finger is up, or its drag went to another object.
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A drag: the finger moved past the threshold after going down on the object or a descendant.
// The nearest object up the hierarchy with a drag handler gets the whole drag; a drag cancels the
// click of that touch.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// The drag starts (the finger is past the threshold).
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    /// The dragging finger moved.
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    /// The dragging finger came up (or was cancelled).
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    /// True to start dragging at the first movement instead of after the threshold (sliders).
    virtual bool DragsWithoutThreshold() const { return false; }
};

}  // namespace platform::ui
