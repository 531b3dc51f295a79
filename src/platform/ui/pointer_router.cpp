/*
 * Keeps one record per finger from press to release and turns touch phases into handler calls.
 * Press hit-tests once and fixes which objects will get the up, the click and the drag; Move and
 * Release work from those stored targets, and Release hit-tests again only to decide a click. The
 * targets carry lifetime tokens, because an object may be destroyed while a finger is still down.
 * Process drives the three and ends by cancelling fingers absent from the frame.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_handlers.h"

namespace platform::ui {

namespace {
template <class Handler>
bool HasLiveHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        // The handler interfaces do not derive from Component, so dynamic_cast is what finds them
        // across the object's other base classes.
        if (dynamic_cast<Handler*>(&c) != nullptr && ComponentHooks::Live(c)) return true;
    }
    return false;
}

// The first object from `from` up the hierarchy with a live component implementing Handler.
template <class Handler>
GameObject* NearestWith(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->Parent()) {
        if (HasLiveHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls `call` on every live Handler component of the object, in component order.
template <class Handler, class Call>
void Deliver(GameObject* target, Call call) {
    if (target == nullptr) return;
    // Handlers are collected before the first call, so a handler that adds a component does not
    // disturb the walk over the component list.
    std::vector<Component*> handlers;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        if (dynamic_cast<Handler*>(&c) != nullptr) handlers.push_back(&c);
    }
    for (Component* c : handlers) {
        // Liveness is asked again just before each call, as an earlier handler may have changed
        // it.
        if (ComponentHooks::Live(*c)) call(*dynamic_cast<Handler*>(c));
    }
}

PointerEvent EventOf(int finger, Vector2 position, Vector2 press, Vector2 delta, GameObject* pressed,
                     bool dragging) {
    PointerEvent e;
    e.FingerId = finger;
    e.Position = position;
    e.PressPosition = press;
    e.Delta = delta;
    e.PressedObject = pressed;
    e.Dragging = dragging;
    return e;
}
}  // namespace

void PointerRouter::Tracked::Set(GameObject* o) {
    object = o;
    // An empty weak_ptr counts as expired, so Get returns nullptr after Set(nullptr).
    lifetime = o != nullptr ? o->LifetimeToken() : std::weak_ptr<void>{};
}

GameObject* PointerRouter::Tracked::Get() const {
    return lifetime.expired() ? nullptr : object;
}

PointerRouter::PointerRouter(Raycast raycast) : _raycast(std::move(raycast)) {}

PointerRouter::Pointer* PointerRouter::Find(int finger) {
    const auto it = std::find_if(_pointers.begin(), _pointers.end(),
                                 [finger](const Pointer& p) { return p.finger == finger; });
    return it != _pointers.end() ? &*it : nullptr;
}

void PointerRouter::Process(const std::vector<Touch>& touches) {
    std::vector<int>& reported = _reported;
    reported.clear();
    for (const Touch& touch : touches) {
        if (touch.fromKey) continue;  // the desktop pedal keys drive the car, never the interface
        reported.push_back(touch.fingerId);
        const bool known = Find(touch.fingerId) != nullptr;
        switch (touch.phase) {
            case TouchPhase::Began:
                // A finger id that begins again without having ended closes its old press first,
                // without a click, so each id has one record at most.
                if (known) Release(touch.fingerId, touch.position, false);
                Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (known)
                    Move(touch.fingerId, touch.position);
                else
                    Press(touch.fingerId, touch.position);
                break;
            // The last position goes through Move first, so a finger that passes the drag
            // threshold in its final report starts a drag instead of clicking.
            case TouchPhase::Ended:
                // A tap may begin and end within one frame: it shows only as ended.
                if (known)
                    Move(touch.fingerId, touch.position);
                else
                    Press(touch.fingerId, touch.position);
                Release(touch.fingerId, touch.position, true);
                break;
            case TouchPhase::Canceled:
                if (known) Release(touch.fingerId, touch.position, false);
                break;
        }
    }
    // Vanished fingers are copied out first, because Release erases from _pointers and would break
    // a walk over it.
    std::vector<std::pair<int, Vector2>> vanished;
    for (const Pointer& p : _pointers) {
        if (std::find(reported.begin(), reported.end(), p.finger) == reported.end())
            vanished.emplace_back(p.finger, p.position);
    }
    for (const auto& [finger, position] : vanished) Release(finger, position, false);
}

void PointerRouter::Press(int finger, Vector2 pixels) {
    if (Find(finger) != nullptr) Release(finger, pixels, false);
    GameObject* hit = _raycast(pixels);
    Pointer& p = _pointers.emplace_back();
    p.finger = finger;
    p.pressPosition = pixels;
    p.position = pixels;
    p.pressed.Set(hit);
    p.down.Set(NearestWith<PointerDownHandler>(hit));
    p.click.Set(NearestWith<PointerClickHandler>(hit));
    p.drag.Set(NearestWith<DragHandler>(hit));
    const PointerEvent event = EventOf(finger, pixels, pixels, {}, hit, false);
    // The record is complete before the handlers run and is not used afterwards, so OnPointerDown
    // may cancel this very finger.
    Deliver<PointerDownHandler>(p.down.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void PointerRouter::Move(int finger, Vector2 pixels) {
    Pointer* p = Find(finger);
    if (p == nullptr) return;
    const Vector2 delta = pixels - p->position;
    // The position is stored even when nothing can be dragged, as the next delta and a later
    // cancellation are measured from it.
    p->position = pixels;
    GameObject* drag = p->drag.Get();
    if (drag == nullptr) return;
    if (!p->dragging) {
        bool immediate = false;
        Deliver<DragHandler>(drag,
                             [&](DragHandler& h) { immediate = immediate || h.DragsWithoutThreshold(); });
        // The threshold is in pixels: at a screen scale of 2 it is 20, so a press at (100, 100)
        // starts dragging at (112, 116), which is exactly 20 away. A handler that drags without
        // threshold needs only a non-zero delta.
        const float threshold = kDragThreshold * Canvas::ScreenScale();
        const bool moved =
            immediate ? delta != Vector2{} : (pixels - p->pressPosition).Magnitude() >= threshold;
        if (!moved) return;
        p->dragging = true;
        // Nothing sets this back, so a finger that returns to its press point after dragging still
        // does not click.
        p->eligibleForClick = false;
        const PointerEvent begin = EventOf(finger, pixels, p->pressPosition, delta, p->pressed.Get(), true);
        if (GameObject* down = p->down.Get(); down != nullptr && down != drag) {
            // Cleared before the up is sent, so that Release does not send a second one. When the
            // down and drag objects are the same, the up waits for the release.
            p->down.Set(nullptr);
            Deliver<PointerUpHandler>(down, [&](PointerUpHandler& h) { h.OnPointerUp(begin); });
        }
        Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(begin); });
    }
    // The movement that starts a drag falls through to here and is also delivered by OnDrag; a
    // stationary report stops.
    if (delta == Vector2{}) return;
    const PointerEvent event = EventOf(finger, pixels, p->pressPosition, delta, p->pressed.Get(), true);
    // The target is looked up again because OnBeginDrag may have destroyed it.
    Deliver<DragHandler>(p->drag.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

GameObject* PointerRouter::Release(int finger, Vector2 pixels, bool allowClick) {
    const auto it = std::find_if(_pointers.begin(), _pointers.end(),
                                 [finger](const Pointer& p) { return p.finger == finger; });
    if (it == _pointers.end()) return nullptr;
    // The record is copied and erased before any handler runs, so a handler that releases the same
    // finger again finds nothing and no notification is doubled.
    const Pointer p = *it;
    _pointers.erase(it);
    const PointerEvent event =
        EventOf(finger, pixels, p.pressPosition, pixels - p.position, p.pressed.Get(), p.dragging);
    Deliver<PointerUpHandler>(p.down.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* clicked = nullptr;
    if (allowClick && p.eligibleForClick && p.click.Get() != nullptr) {
        GameObject* over = NearestWith<PointerClickHandler>(_raycast(pixels));
        // Handler objects are compared, not the graphics hit: pressing a button's label and
        // releasing on its icon still clicks when both lead up to the same button.
        if (over == p.click.Get()) {
            Deliver<PointerClickHandler>(over, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
            clicked = over;
        }
    }
    if (p.dragging) Deliver<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnEndDrag(event); });
    return clicked;
}

// Takes the front record each time instead of iterating, since handlers may remove other fingers
// meanwhile.
void PointerRouter::CancelAll() {
    while (!_pointers.empty()) Release(_pointers.front().finger, _pointers.front().position, false);
}

}  // namespace platform::ui
