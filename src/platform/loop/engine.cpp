#include "platform/loop/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/input/input.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/objects/component.h"
#include "platform/resources/resources.h"
#include "platform/storage/private_files.h"
#include "platform/storage/settings_store.h"
#include "platform/tweens/tweens.h"

namespace platform {

namespace {
Engine* g_current = nullptr;  // the one running engine

constexpr float kMaxFrameTime = 1.0f / 3.0f;         // seconds
constexpr float kMaxAnimationStep = 1.0f / 20.0f;    // seconds a tween moves in one frame, at most
constexpr double kSettingsFlushInterval = 1.0;      // seconds of real time between two writes, at least

std::filesystem::path DefaultDataDirectory() {
    char* path = SDL_GetPrefPath("Ridgerunner", "Ridgerunner");
    if (path == nullptr) return std::filesystem::temp_directory_path() / "ridgerunner";
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    if (g_current != nullptr) Log::Error("A second engine was created while one runs");
    g_current = this;
    _dataDirectory = _config.dataDirectory.empty() ? DefaultDataDirectory() : _config.dataDirectory;
    std::string folderError;
    if (!CreatePrivateFolder(_dataDirectory, &folderError)) Log::Error("No data folder: " + folderError);
    Log::OpenFile(_dataDirectory / "ridgerunner.log");

    _settings = std::make_unique<SettingsStore>(_dataDirectory / "settings.json");
    _resources = std::make_unique<Resources>(_config.assetsRoot.empty() ? Resources::DefaultAssetsRoot()
                                                                        : _config.assetsRoot);
    _localization = std::make_unique<Localization>(*_resources);
    _routines = std::make_unique<RoutineScheduler>();
    _tweens = std::make_unique<Tweens>();
    _scenes = std::make_unique<SceneManager>();
    // A scene change is a natural moment to save: what the last screen changed is on disk.
    _scenes->OnSceneLoaded.Subscribe([this](Scene&, LoadSceneMode) { FlushSettings(); });
}

Engine::~Engine() {
    if (!_quitHandled) {
        ForEachLive([](Component& c) { c.OnAppQuit(); });
        _quitHandled = true;
    }
    FlushSettings();
    // Shutdown order: the objects first (their components still reach every system), then what
    // runs on them (routines, tweens), then the systems newest first, so one added later (the
    // interface, the world renderer) goes while the ones it was built on (the graphics device)
    // still exist. Settings are flushed once more for anything the teardown wrote.
    _scenes->UnloadAll();
    _routines->StopAll();
    _tweens.reset();
    _scenes.reset();
    while (!_systems.empty()) _systems.pop_back();
    FlushSettings();
    Log::CloseFile();
    g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::Exists() { return g_current != nullptr; }

GameObject& Engine::CreateObject(std::string name) { return _scenes->ActiveScene().CreateObject(std::move(name)); }

GameObject& Engine::Instantiate(const ObjectTemplate& recipe, GameObject* parent) {
    BeginLifecycleBatch();
    GameObject& root = parent != nullptr ? parent->CreateChild(recipe.name) : CreateObject(recipe.name);
    if (recipe.build) recipe.build(root);
    EndLifecycleBatch();
    return root;
}

void Engine::Destroy(GameObject& object) {
    if (object._destroyPending) return;
    object._destroyPending = true;
    _destroyQueue.push_back(&object);
    _destroyTokens.push_back(object.LifetimeToken());
}

void Engine::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _componentDestroyQueue.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    Scene* from = root->GetScene();
    if (from == nullptr || from == &_scenes->Survivors()) return;
    std::unique_ptr<GameObject> owned = from->Release(*root);
    if (owned) _scenes->Survivors().Adopt(std::move(owned));
}

GameObject* Engine::FindObject(std::string_view name) const {
    for (std::size_t i = 0; i < _scenes->LoadedCount(); ++i) {
        GameObject* found = _scenes->LoadedScene(i).Find(name);
        if (found != nullptr && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

void Engine::BeginLifecycleBatch() { ++_batchDepth; }

void Engine::EndLifecycleBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    std::vector<GameObject*> queue;
    std::vector<std::weak_ptr<void>> tokens;
    queue.swap(_refreshQueue);
    tokens.swap(_refreshTokens);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!tokens[i].expired()) queue[i]->RefreshActivation();
    }
}

void Engine::QueueRefresh(GameObject& object) {
    if (std::find(_refreshQueue.begin(), _refreshQueue.end(), &object) != _refreshQueue.end()) return;
    // A child is refreshed with its parent; keep only the topmost queued object.
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (std::find(_refreshQueue.begin(), _refreshQueue.end(), p) != _refreshQueue.end()) return;
    }
    _refreshQueue.push_back(&object);
    _refreshTokens.push_back(object.LifetimeToken());
}

void Engine::Register(Component& component) {
    component._registryIndex = _components.size();
    _components.push_back(&component);
}

void Engine::Unregister(Component& component) {
    // The slot is emptied, not removed: loops over the registry may be running. The end of the
    // frame closes the gaps (CompactRegistry).
    const std::size_t index = component._registryIndex;
    if (index < _components.size() && _components[index] == &component) {
        _components[index] = nullptr;
        ++_deadComponents;
    }
    const auto forget = [&component](std::vector<Component*>& queue) {
        std::replace(queue.begin(), queue.end(), &component, static_cast<Component*>(nullptr));
    };
    if (component._startQueued) {
        forget(_startQueue);
        forget(_startBatch);
    }
    if (component._destroyQueued) forget(_componentDestroyQueue);
}

void Engine::CompactRegistry() {
    if (_deadComponents == 0) return;
    std::size_t kept = 0;
    for (Component* c : _components) {
        if (c == nullptr) continue;
        c->_registryIndex = kept;
        _components[kept++] = c;
    }
    _components.resize(kept);
    _deadComponents = 0;
}

void Engine::QueueStart(Component& component) {
    if (component._started || component._startQueued) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
}

bool Engine::IsFindable(const Component& component) {
    return component._created && !component._destroyed && component._gameObject->ActiveInHierarchy() &&
           !component._gameObject->IsDestroyed();
}

template <class Call>
void Engine::ForEachSystem(Call call) {
    // By index: a facility reached for the first time during a frame may add its system then.
    for (std::size_t i = 0; i < _systems.size(); ++i) call(*_systems[i]);
}

template <class Hook>
void Engine::ForEachLive(Hook hook) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c != nullptr && c->_on && c->_started && !c->_destroyed) hook(*c);
    }
}

void Engine::RunPendingStarts() {
    // The batch is a member, so a component that goes while its batch runs is forgotten there too.
    while (!_startQueue.empty() && _startBatch.empty()) {
        _startBatch.swap(_startQueue);
        for (std::size_t i = 0; i < _startBatch.size(); ++i) {
            Component* c = _startBatch[i];
            if (c == nullptr) continue;
            c->_startQueued = false;
            if (c->_started || !c->_on || c->_destroyed) continue;
            c->_started = true;
            c->OnStart();
        }
        _startBatch.clear();
    }
}

void Engine::AdvanceTime() {
    float real;
    if (_config.fixedFrameTime) {
        real = *_config.fixedFrameTime;
    } else {
        const double now = MonotonicSeconds();
        real = _lastClock ? static_cast<float>(now - *_lastClock) : 1.0f / 60.0f;
        _lastClock = now;
    }
    if (!std::isfinite(real) || real < 0.0f) real = 0.0f;
    // Real time since start follows the clock itself; only the per-frame steps are capped.
    _time.realTime += static_cast<double>(real);
    real = std::min(real, kMaxFrameTime);
    _time.realDeltaTime = real;
    _time.animationRealDeltaTime = std::min(real, kMaxAnimationStep);
    _time.deltaTime = real * _time.timeScale;
    _time.scaledTime += _time.deltaTime;
    ++_time.frameCount;
}

void Engine::RunPhysicsSteps() {
    _physicsAccumulator += _time.deltaTime;
    const float frameDelta = _time.deltaTime;
    const double step = _time.physicsStep;
    // A small tolerance keeps 1/60 s frames from drifting a step because of float sums.
    constexpr double kTolerance = 1e-7;
    if (_physicsAccumulator + kTolerance >= step) ForEachSystem([](EngineSystem& s) { s.BeforePhysicsSteps(); });
    while (_physicsAccumulator + kTolerance >= step) {
        _physicsAccumulator -= step;
        RunPendingStarts();
        _time.inPhysicsStep = true;
        _time.deltaTime = _time.physicsStep;
        ForEachLive([](Component& c) { c.OnPhysicsStep(); });
        ForEachSystem([&](EngineSystem& s) { s.StepPhysics(_time.physicsStep); });
        _time.inPhysicsStep = false;
        _time.deltaTime = frameDelta;
    }
    if (_physicsAccumulator < 0.0) _physicsAccumulator = 0.0;
    const auto fraction = static_cast<float>(std::clamp(_physicsAccumulator / step, 0.0, 1.0));
    ForEachSystem([fraction](EngineSystem& s) { s.AfterPhysicsSteps(fraction); });
}

void Engine::RunFrameLogic() {
    RunPendingStarts();
    ForEachSystem([&](EngineSystem& s) { s.BeforeFrame(); });
    ForEachLive([](Component& c) { c.OnFrame(); });
    _scenes->Update();
    _routines->ResumeFramePass();
    _tweens->Advance(std::min(_time.deltaTime, kMaxAnimationStep), _time.animationRealDeltaTime);
    ForEachLive([](Component& c) { c.OnLateFrame(); });
    ForEachSystem([&](EngineSystem& s) { s.AfterFrame(); });
}

void Engine::ProcessDestroys() {
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        std::vector<Component*> components;
        components.swap(_componentDestroyQueue);
        for (Component* c : components) {
            if (c == nullptr) continue;
            GameObject* owner = c->_gameObject;
            _routines->StopAllOf(c);
            if (c->_on) {
                c->_on = false;
                c->OnDisable();
            }
            if (!c->_destroyed) {
                c->_destroyed = true;
                if (c->_created) c->OnDestroy();
            }
            c->_destroyQueued = false;
            auto& list = owner->_components;
            const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
                Unregister(*doomed);
            }
        }

        std::vector<GameObject*> objects;
        std::vector<std::weak_ptr<void>> tokens;
        objects.swap(_destroyQueue);
        tokens.swap(_destroyTokens);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!tokens[i].expired()) objects[i]->DeactivateForDestroy();
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!tokens[i].expired()) objects[i]->RunDestroyHooks();
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (tokens[i].expired()) continue;
            std::unique_ptr<GameObject> doomed = objects[i]->DetachFromOwner();
            doomed.reset();
        }
    }
}

void Engine::FlushSettings() {
    if (!_settings || !_settings->IsDirty()) return;
    _settings->Flush();
    _lastSettingsFlush = _time.realTime;
}

void Engine::FlushSettingsWhenDue() {
    // A value dragged every frame (a volume slider) would otherwise rewrite and sync the file 60
    // times a second. Pause, quit and scene changes flush at once, so a delayed change is never lost.
    if (_lastSettingsFlush && _time.realTime - *_lastSettingsFlush < kSettingsFlushInterval) return;
    FlushSettings();
}

void Engine::RunEndOfFrame() {
    _routines->ResumeEndOfFramePass();
    ProcessDestroys();
    _scenes->RunDeferred();
    ProcessDestroys();
    CompactRegistry();
    FlushSettingsWhenDue();
    ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::Tick() {
    _inFrame = true;
    ForEachSystem([&](EngineSystem& s) { s.PollEvents(); });
    AdvanceTime();
    RunPendingStarts();
    RunPhysicsSteps();
    RunFrameLogic();
    // A scene activated during this frame is drawn only once its components have started: what
    // they hide or lay out in OnStart (popups, windows, strips) must not show for one frame first.
    RunPendingStarts();
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
    RunEndOfFrame();
    _inFrame = false;
    if (_quitRequested && !_quitHandled) {
        _quitHandled = true;
        ForEachLive([](Component& c) { c.OnAppQuit(); });
        FlushSettings();
    }
}

void Engine::PacedTick() {
    const double frameStart = MonotonicSeconds();
    Tick();
    if (_config.headless || _time.targetFrameRate <= 0) return;
    bool displayPaced = false;
    ForEachSystem([&](const EngineSystem& s) { displayPaced = displayPaced || s.DisplayPacedFrame(); });
    if (displayPaced) return;
    const double budget = 1.0 / _time.targetFrameRate;
    const double remaining = budget - (MonotonicSeconds() - frameStart);
    if (remaining > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

void Engine::Run() {
    while (!_quitRequested) PacedTick();
}

void Engine::Quit() { _quitRequested = true; }

void Engine::SetApplicationPaused(bool paused) {
    if (_appPaused == paused) return;
    _appPaused = paused;
    // A finger or key lifted while the window is away is never reported: let go of them all now.
    if (paused) InputState::Current().CancelAll();
    ForEachLive([paused](Component& c) { c.OnAppPause(paused); });
    FlushSettings();
}

}  // namespace platform
