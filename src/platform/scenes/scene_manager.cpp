/*
 * Keeps the builders of named scenes and the list of loaded scenes, and moves scenes into and out
 * of that list. Queued loads advance in Update and immediate ones go through LoadNow; both run the
 * preload and then meet in Activate, which builds the new scene and unloads what it replaces.
 * Immediate loads and unloads asked for inside a frame are parked in two deferred lists, which
 * RunDeferred drains. The unloading code depends on the survivors scene being the first entry of
 * _loaded.
 */
#include "platform/scenes/scene_manager.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"

namespace platform {

// The survivors scene must be pushed first: UnloadNow and UnloadAll take a size above 1 to mean
// that another scene is loaded. The empty "Untitled" scene gives ActiveScene something to return
// before the first load.
SceneManager::SceneManager() {
    auto survivors = std::make_unique<Scene>(std::string(kSurvivorsSceneName));
    _survivors = survivors.get();
    _loaded.push_back(std::move(survivors));
    auto untitled = std::make_unique<Scene>("Untitled");
    _active = untitled.get();
    _loaded.push_back(std::move(untitled));
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneDefinition definition) {
    // Registering a name again replaces its definition. A load already queued looks its definition
    // up by name when it runs, so it gets the newer one.
    _definitions[std::move(name)] = std::move(definition);
}

void SceneManager::Register(std::string name, std::function<void(Scene&)> build) {
    Register(std::move(name), SceneDefinition{std::move(build), {}});
}

bool SceneManager::IsRegistered(std::string_view name) const { return _definitions.contains(std::string(name)); }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, definition] : _definitions) names.push_back(name);
    // The map has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    // Nothing runs yet: the preload and the build wait for Update. The queue and the caller share
    // the operation, so the caller can still change allowActivation.
    _pending.push_back(operation);
    return operation;
}

bool SceneManager::MustDefer() { return Engine::Exists() && Engine::Current().InFrame(); }

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    // An unregistered name is not deferred; it falls through to LoadNow, which logs the error at
    // once.
    if (MustDefer() && IsRegistered(name)) {
        Log::Message("Scene '" + std::string(name) + "' loads at the end of this frame");
        _deferredLoads.emplace_back(std::string(name), mode);
        return nullptr;
    }
    return LoadNow(name, mode);
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // This operation only carries the name and mode to Activate. Its allowActivation is not
    // consulted, so an immediate load cannot be held back.
    SceneLoadOperation operation{std::string(name), mode};
    const SceneDefinition& definition = _definitions.at(operation.SceneName());
    if (definition.preload) definition.preload();
    return Activate(operation);
}

Scene& SceneManager::ActiveScene() const { return *_active; }

Scene* SceneManager::FindScene(std::string_view name) const {
    for (const auto& scene : _loaded) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (MustDefer()) {
        if (std::find(_deferredUnloads.begin(), _deferredUnloads.end(), &scene) == _deferredUnloads.end()) {
            _deferredUnloads.push_back(&scene);
        }
        return;
    }
    UnloadNow(scene);
}

void SceneManager::RunDeferred() {
    while (!_deferredUnloads.empty() || !_deferredLoads.empty()) {
        std::vector<Scene*> unloads;
        // Swapping empties the member list first, so requests deferred while these run are kept
        // for the next pass of the outer loop.
        unloads.swap(_deferredUnloads);
        for (Scene* scene : unloads) {
            UnloadNow(*scene);  // a scene that went meanwhile left this list as it went
        }
        std::vector<std::pair<std::string, LoadSceneMode>> loads;
        loads.swap(_deferredLoads);
        // Loads follow the unloads of the same pass, in request order. With two Single loads, A
        // then B, both are built and B replaces A.
        for (const auto& [name, mode] : loads) LoadNow(name, mode);
    }
}

void SceneManager::UnloadNow(Scene& scene) {
    if (&scene == _survivors) return;
    std::erase(_deferredUnloads, &scene);
    const auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == _loaded.end()) return;
    // The scene leaves _loaded before its objects are destroyed, so code run by their destruction
    // no longer finds it through FindScene. The local pointer keeps it alive until this method
    // returns.
    std::unique_ptr<Scene> doomed = std::move(*it);
    _loaded.erase(it);
    // With survivors, A and B loaded and B active, removing B leaves two entries and A becomes
    // active. If only the survivors remain, _active is null and a new "Untitled" scene is made
    // below.
    if (_active == doomed.get()) _active = _loaded.size() > 1 ? _loaded.back().get() : nullptr;
    doomed->DestroyAllObjects();
    if (_active == nullptr) {
        auto untitled = std::make_unique<Scene>("Untitled");
        _active = untitled.get();
        _loaded.push_back(std::move(untitled));
    }
}

void SceneManager::Update() {
    // Loads run one after another, in request order; a held-back activation holds the queue.
    while (!_pending.empty()) {
        // This copy keeps the operation alive after pop_front drops the queue's own reference.
        std::shared_ptr<SceneLoadOperation> operation = _pending.front();
        // A held-back load comes through here on every call; the flag keeps its preload from
        // running again.
        if (!operation->_preloaded) {
            const SceneDefinition& definition = _definitions.at(operation->SceneName());
            if (definition.preload) definition.preload();
            operation->_preloaded = true;
            operation->SetProgress(0.9f);
        }
        if (!operation->allowActivation) return;
        _pending.pop_front();
        Activate(*operation);
        // Marked only after Activate returns, so OnSceneLoaded has been raised before the
        // operation reads as done.
        operation->MarkDone();
    }
}

// The name must be registered, since at() throws otherwise. The new scene becomes active before
// its builder runs, so objects the builder sends to the active scene land in it.
Scene* SceneManager::Activate(SceneLoadOperation& operation) {
    Engine& engine = Engine::Current();
    auto created = std::make_unique<Scene>(operation.SceneName());
    Scene* scene = created.get();
    _loaded.push_back(std::move(created));
    Scene* previousActive = _active;
    _active = scene;

    engine.BeginLifecycleBatch();
    _definitions.at(operation.SceneName()).build(*scene);
    engine.EndLifecycleBatch();

    if (operation.Mode() == LoadSceneMode::Single) {
        // The scenes are collected first because UnloadNow erases from _loaded, which would
        // invalidate a loop over it.
        std::vector<Scene*> others;
        for (const auto& s : _loaded) {
            if (s.get() != scene && s.get() != _survivors) others.push_back(s.get());
        }
        for (Scene* s : others) UnloadNow(*s);
    } else if (previousActive != nullptr && previousActive->Name() == "Untitled" && previousActive->RootCount() == 0) {
        UnloadNow(*previousActive);
    }
    _active = scene;
    OnSceneLoaded.Raise(*scene, operation.Mode());
    return scene;
}

void SceneManager::UnloadAll() {
    // The queues are emptied first, so no deferred pointer outlasts the scene it points to.
    _pending.clear();
    _deferredUnloads.clear();
    _deferredLoads.clear();
    // The survivors go last: they are the services other objects may still call while going.
    while (_loaded.size() > 1) {
        std::unique_ptr<Scene> doomed = std::move(_loaded.back());
        _loaded.pop_back();
        // Keeps ActiveScene valid for code that runs while the doomed scene's objects are
        // destroyed.
        if (_active == doomed.get()) _active = _survivors;
        doomed->DestroyAllObjects();
    }
    if (!_loaded.empty()) {
        _active = _survivors;
        _survivors->DestroyAllObjects();
    }
}

}  // namespace platform
