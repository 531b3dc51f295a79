#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/objects/transform.h"

namespace platform {

class Component;
class Scene;

// A scene object: a name, a tag, a layer, an active flag, a place in a hierarchy, a transform and
// an ordered list of components. Objects are owned by their parent, root objects by their scene.
class GameObject {
public:
    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// A free label the game compares ("Ground", "Car"); empty by default.
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Collision layer, 0 to 15.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    /// The object's own switch.
    bool ActiveSelf() const { return _activeSelf; }
    /// Switched on together with every ancestor.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    GameObject* Parent() const { return _parent; }
    /// Moves the object under another parent (nullptr: a root of its scene). With worldPositionStays
    /// the world pose is kept, else the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children[index]; }
    /// The first child with this name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    /// A child made here, active, at the local origin.
    GameObject& CreateChild(std::string name);

    Scene* GetScene() const;

    /// Adds a component; its lifecycle starts at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

    /// Lives on as long as the object: a weak reference to it tells whether the object still exists.
    std::weak_ptr<void> LifetimeToken() const { return _lifetime; }
    bool IsDestroyed() const { return _destroyPending; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void RefreshActivation();
    /// Going away: this object or an ancestor is being destroyed, or its scene is unloading.
    /// Components added then (by OnDisable or OnDestroy) are never created.
    bool Dying() const;
    void DeactivateForDestroy();
    void RunDestroyHooks();

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Transform _transform{*this};
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<char> _lifetime = std::make_shared<char>(0);
};

}  // namespace platform
