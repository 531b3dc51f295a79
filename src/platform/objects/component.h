#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routines/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;

// The base of everything that lives on a scene object. The engine calls the hooks below; a
// component overrides what it needs (privately, unless another class calls them).
//
// Lifecycle: OnCreate when made while its object is active (or at the object's first activation),
// OnEnable/OnDisable as it is switched on and off, OnStart once before its first frame or physics
// step, then OnPhysicsStep per 0.02 s step and OnFrame/OnLateFrame per frame, OnDestroy at the end.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The object this component is attached to.
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    /// The component's own switch; a disabled component gets no frame or step calls.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Switched on and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _on; }

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine of this component; an ended or empty handle is ignored. The handle is cleared.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    /// Lives exactly as long as this component: a weak reference to it tells whether the component
    /// still exists (a component destroyed on its own goes before its object).
    std::weak_ptr<void> LifetimeToken() const { return _lifetime; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactBegin(Collider2D& /*other*/) {}
    virtual void OnContactEnd(Collider2D& /*other*/) {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    /// True when the application goes to the background, false when it comes back.
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnImmediateGui() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct ComponentHooks;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _on = false;
    bool _started = false;
    bool _destroyed = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    std::size_t _registryIndex = 0;  // slot in the engine's component registry
    std::shared_ptr<char> _lifetime = std::make_shared<char>(0);
};

// The engine's and the media systems' way to call a component's hooks.
struct ComponentHooks {
    static void ContactBegin(Component& c, Collider2D& other) { c.OnContactBegin(other); }
    static void ContactEnd(Component& c, Collider2D& other) { c.OnContactEnd(other); }
    static void TriggerEnter(Component& c, Collider2D& other) { c.OnTriggerEnter(other); }
    static void TriggerExit(Component& c, Collider2D& other) { c.OnTriggerExit(other); }
    static void ImmediateGui(Component& c) { c.OnImmediateGui(); }
    static bool Live(const Component& c) { return c._on && !c._destroyed; }
    static bool Started(const Component& c) { return c._started; }
};

}  // namespace platform

#include "platform/objects/game_object.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
}  // namespace platform
