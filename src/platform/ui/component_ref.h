#pragma once

#include <memory>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace platform::ui {

// A non-owning reference to a component on another object that turns into "none" once that
// component (alone, or with its object) is destroyed, so a scroll view outlives its content
// without a dangling pointer.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) { Set(component); }  // NOLINT: a plain pointer converts naturally

    /// Refers to this component (nullptr: none).
    void Set(T* component) {
        _component = component;
        _lifetime = component != nullptr ? component->LifetimeToken() : std::weak_ptr<void>{};
    }
    /// The component, or nullptr when none was set or it is gone.
    T* Get() const { return _lifetime.expired() ? nullptr : _component; }
    /// The component, as Get().
    T* operator->() const { return Get(); }
    /// True while the component can be reached.
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* _component = nullptr;
    std::weak_ptr<void> _lifetime;
};

}  // namespace platform::ui
