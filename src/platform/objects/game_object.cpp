/*
 * Keeps the object tree and drives component lifecycles from it. Changes of activity, parent or
 * components end in RefreshActivation, which compares each component's flags with the state it
 * should have and calls the hooks for the difference, on the object first and then on its
 * children. Destruction has its own passes, one for the disable hooks and one for the final hooks,
 * each setting its flag before the hook so that no hook is repeated.
 */
#include "platform/objects/game_object.h"

#include <algorithm>

#include "platform/loop/engine.h"
#include "platform/objects/component.h"
#include "platform/scenes/scene.h"

namespace platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    _children.clear();
    if (Engine::Exists()) {
        Engine& engine = Engine::Current();
        for (auto& c : _components) {
            // Both calls take the component itself, so they must come before the list is cleared
            // below.
            engine.Routines().StopAllOf(c.get());
            engine.Unregister(*c);
        }
    }
    _components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivation();
}

// Only a root stores its scene, so the answer is found by climbing to the top of the tree.
Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->_parent != nullptr) root = root->_parent;
    return root->_scene;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    AdoptChild(std::move(child));
    ref.RefreshActivation();
    return ref;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->_parent = this;
    child->_scene = nullptr;
    _children.push_back(std::move(child));
}

// Takes the owning pointer out of the parent's list or the scene and hands it to the caller, who
// must place it again or the object is destroyed.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it == siblings.end()) return nullptr;
        // Moved out before the erase, which would otherwise delete the object.
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return self;
    }
    if (_scene != nullptr) {
        Scene* scene = _scene;
        _scene = nullptr;
        return scene->Release(*this);
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (const GameObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) return;  // would make a cycle
    }
    // Pose and scene are read first because detaching clears the parent and scene links they
    // depend on.
    const Vector3 worldPosition = _transform.Position();
    const float worldRotation = _transform.Rotation();
    Scene* scene = GetScene();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    if (parent != nullptr) {
        parent->AdoptChild(std::move(self));
    } else if (scene != nullptr) {
        scene->Adopt(std::move(self));
    } else {
        Engine::Current().Scenes().ActiveScene().Adopt(std::move(self));
    }
    if (worldPositionStays) {
        // Set only after adoption, since the conversion to local values goes through the new
        // parent.
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
    } else {
        // Same local values under another parent: the world pose moved, and whoever follows it
        // (a physics body) must see a new version.
        _transform.Touch();
    }
    RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Engine::Current().Register(*component);
    _components.push_back(std::move(component));
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    Engine& engine = Engine::Current();
    // During a batch the object is only queued, and no hook runs from here.
    if (engine.Batching()) {
        engine.QueueRefresh(*this);
        return;
    }
    // Hooks may add components, change activity or destroy things: re-read state every step.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // A hook may add a component and reallocate the list; the index and this pointer stay
        // usable, as the component itself does not move.
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        const bool dying = Dying();
        if (ActiveInHierarchy() && !dying && !c->_created) {
            // Set before the hook, so that a nested refresh started from OnCreate does not create
            // the component twice.
            c->_created = true;
            c->OnCreate();
        }
        // Evaluated after OnCreate on purpose: if that hook calls SetEnabled(false), this is false
        // and OnEnable is not called.
        const bool shouldBeOn = ActiveInHierarchy() && !dying && c->_enabled && c->_created && !c->_destroyed;
        if (shouldBeOn && !c->_on) {
            c->_on = true;
            engine.QueueStart(*c);
            c->OnEnable();
        } else if (!shouldBeOn && c->_on) {
            c->_on = false;
            c->OnDisable();
        }
        // Routines stop when the object becomes inactive; disabling just the component leaves them
        // running.
        if (!ActiveInHierarchy()) engine.Routines().StopAllOf(c);
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActivation();
}

bool GameObject::Dying() const {
    const GameObject* o = this;
    for (; o->_parent != nullptr; o = o->_parent) {
        if (o->_destroyPending) return true;
    }
    // The loop ends at the root, the one object whose scene pointer is set.
    return o->_destroyPending || (o->_scene != nullptr && o->_scene->_dying);
}

void GameObject::DeactivateForDestroy() {
    Engine& engine = Engine::Current();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        engine.Routines().StopAllOf(c);
        if (c->_on) {
            c->_on = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->DeactivateForDestroy();
}

void GameObject::RunDestroyHooks() {
    Engine& engine = Engine::Current();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        // Set before OnDestroy, so a routine started from that hook is refused and a later refresh
        // skips the component.
        c->_destroyed = true;
        engine.Routines().StopAllOf(c);
        // A component whose object was never active got no OnCreate, so it gets no OnDestroy
        // either.
        if (c->_created) c->OnDestroy();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroyHooks();
}

}  // namespace platform
