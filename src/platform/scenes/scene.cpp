/*
 * Owns the root objects of a scene: creates them, takes them in or hands them out, searches their
 * trees by name, and tears them all down. Ownership moves by unique_ptr through Adopt and Release.
 */
#include "platform/scenes/scene.h"

#include <algorithm>
#include <functional>

#include "platform/objects/game_object.h"

namespace platform {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    Adopt(std::move(object));
    // Runs after Adopt so that the object already has its scene; ref stays valid because only the
    // pointer moved.
    ref.RefreshActivation();
    return ref;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->_parent = nullptr;
    root->_scene = this;
    _roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root) {
    const auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    // An object that is not a root of this scene, such as a child, yields nullptr and changes
    // nothing.
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> released = std::move(*it);
    _roots.erase(it);
    return released;
}

GameObject* Scene::Find(std::string_view name) const {
    // Depth first, parent before children: a match under the first root wins over a second root of
    // that name. A std::function lets the lambda call itself.
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (o.Name() == name) return &o;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            if (GameObject* found = search(o.Child(i))) return found;
        }
        return nullptr;
    };
    for (const auto& root : _roots) {
        if (GameObject* found = search(*root)) return found;
    }
    return nullptr;
}

void Scene::DestroyAllObjects() {
    _dying = true;
    // All roots are deactivated before the first destroy hook runs. The size is read anew each
    // round, so roots added meanwhile are reached too.
    for (std::size_t i = 0; i < _roots.size(); ++i) _roots[i]->DeactivateForDestroy();
    for (std::size_t i = 0; i < _roots.size(); ++i) _roots[i]->RunDestroyHooks();
    // Destroy hooks may create objects in this scene; clear until empty.
    while (!_roots.empty()) {
        std::vector<std::unique_ptr<GameObject>> doomed;
        // After the swap, objects created by destructors land in the emptied _roots, not in the
        // vector being cleared, and the next round takes them.
        doomed.swap(_roots);
        doomed.clear();
    }
    _dying = false;  // an emptied scene may be filled again
}

}  // namespace platform
