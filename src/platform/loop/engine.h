#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/loop/engine_system.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scenes/scene_manager.h"

namespace platform {

class Component;
class SettingsStore;
class Resources;
class Localization;
class Tweens;
struct ObjectTemplate;

// What an engine is started with.
struct EngineConfig {
    std::filesystem::path dataDirectory;  ///< stored settings, logs, service files; empty: the user data directory
    std::filesystem::path assetsRoot;     ///< empty: the built-in assets folder
    std::filesystem::path spriteCache;    ///< prepared sprites; empty: the user's cache folder
    bool headless = false;                ///< no window, no audio device
    std::optional<float> fixedFrameTime;  ///< seconds of real time per frame instead of the clock (tests, headless)
    int windowWidth = 1280;               ///< pixels
    int windowHeight = 720;               ///< pixels
    bool fullscreen = false;
    bool rememberWindow = false;          ///< restore the stored window placement at start and store its changes
};

// The engine: owns the scenes, the clocks, routines, tweens, stored settings, resources, the
// localisation and the media systems, and runs one frame per Tick. One engine exists at a time.
class Engine {
public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The running engine; only valid while one exists.
    static Engine& Current();
    static bool Exists();

    /// One frame, in the order the loop documents (input, time, start, physics, frame, render, end).
    void Tick();
    /// One frame, then, unless headless, the wait that paces frames to the target frame rate.
    void PacedTick();
    /// Paced frames until Quit.
    void Run();
    /// Asks the loop to end after this frame; components get OnAppQuit once.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    /// The application went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _appPaused; }
    /// True from the start of a Tick to its end (hooks, routines and rendering run inside).
    bool InFrame() const { return _inFrame; }

    const EngineConfig& Config() const { return _config; }
    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
    TimeState& GetTime() { return _time; }
    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return *_routines; }
    Tweens& GetTweens() { return *_tweens; }
    SettingsStore& Settings() { return *_settings; }
    Resources& GetResources() { return *_resources; }
    Localization& GetLocalization() { return *_localization; }

    /// Adds a media system; systems run in the order added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems) {
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        }
        return nullptr;
    }

    /// A new root object in the active scene.
    GameObject& CreateObject(std::string name);
    /// Builds an object tree from a template; OnCreate and OnEnable run once the whole tree exists.
    GameObject& Instantiate(const ObjectTemplate& recipe, GameObject* parent = nullptr);
    /// Destroys an object (and its children) at the end of this frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Moves a root object into the survivors scene, so single scene loads keep it.
    void DontDestroyOnLoad(GameObject& object);

    /// The first live component of this type on an active object, or nullptr.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : _components) {
            if (c == nullptr) continue;
            if (auto* typed = dynamic_cast<T*>(c); typed != nullptr && IsFindable(*c)) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        FindObjectsOfType(found);
        return found;
    }
    /// The same into `found` (cleared first), so a caller asking every frame keeps its storage.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& found) const {
        found.clear();
        for (Component* c : _components) {
            if (c == nullptr) continue;
            if (auto* typed = dynamic_cast<T*>(c); typed != nullptr && IsFindable(*c)) found.push_back(typed);
        }
    }
    /// The first active object with this name in any loaded scene, or nullptr.
    GameObject* FindObject(std::string_view name) const;

    /// Slots of the component registry (live and not yet reclaimed); stays near the live count.
    std::size_t ComponentRegistrySize() const { return _components.size(); }

    /// While a batch is open, new objects and components wait with OnCreate/OnEnable until it closes.
    void BeginLifecycleBatch();
    void EndLifecycleBatch();

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void QueueRefresh(GameObject& object);
    bool Batching() const { return _batchDepth > 0; }
    static bool IsFindable(const Component& component);

    void AdvanceTime();
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunFrameLogic();
    void RunEndOfFrame();
    void ProcessDestroys();
    void FlushSettings();
    void FlushSettingsWhenDue();
    void CompactRegistry();
    template <class Hook>
    void ForEachLive(Hook hook);
    template <class Call>
    void ForEachSystem(Call call);

    EngineConfig _config;
    std::filesystem::path _dataDirectory;
    TimeState _time;
    double _physicsAccumulator = 0.0;
    std::optional<double> _lastClock;
    std::optional<double> _lastSettingsFlush;  // real time of the last write

    std::unique_ptr<SettingsStore> _settings;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<Localization> _localization;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<Tweens> _tweens;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unique_ptr<SceneManager> _scenes;

    std::vector<Component*> _components;
    std::size_t _deadComponents = 0;  // emptied slots in _components
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startBatch;  // the starts being run now
    std::vector<std::weak_ptr<void>> _refreshTokens;
    std::vector<GameObject*> _refreshQueue;
    std::vector<std::weak_ptr<void>> _destroyTokens;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    int _batchDepth = 0;
    bool _quitRequested = false;
    bool _quitHandled = false;
    bool _appPaused = false;
    bool _inFrame = false;
};

// A named recipe that builds an object tree on a fresh root object.
struct ObjectTemplate {
    std::string name;                          ///< the root object's name
    std::function<void(GameObject&)> build;    ///< fills in the root: components, children, values
};

}  // namespace platform
