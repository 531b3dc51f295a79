#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/event.h"
#include "platform/routines/async_operation.h"
#include "platform/scenes/scene.h"

namespace platform {

enum class LoadSceneMode {
    Single,    ///< the new scene replaces every scene except the survivors
    Additive,  ///< the new scene is added beside the loaded ones
};

// How a scene is made: an optional asset preload (run while the load shows progress below 0.9)
// and the builder that creates its objects at activation.
struct SceneDefinition {
    std::function<void(Scene&)> build;
    std::function<void()> preload;
};

// A scene load in flight. Progress goes from 0 to 0.9 while the scene's assets load, stays at 0.9
// while activation is held back, and is 1 once the scene is active.
class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, LoadSceneMode mode) : _sceneName(std::move(sceneName)), _mode(mode) {}

    /// While false, a load that reached 0.9 waits before building its objects.
    bool allowActivation = true;

    const std::string& SceneName() const { return _sceneName; }
    LoadSceneMode Mode() const { return _mode; }

private:
    friend class SceneManager;
    std::string _sceneName;
    LoadSceneMode _mode;
    bool _preloaded = false;
};

// The registry of named scenes and the loaded ones.
class SceneManager {
public:
    /// The name of the scene that holds the objects marked to survive scene loads.
    static constexpr std::string_view kSurvivorsSceneName = "DontDestroyOnLoad";

    SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(std::string name, SceneDefinition definition);
    void Register(std::string name, std::function<void(Scene&)> build);
    bool IsRegistered(std::string_view name) const;
    std::vector<std::string> RegisteredNames() const;

    /// Starts loading a registered scene; an unknown name logs an error and returns nullptr.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
    /// Loads and activates at once (tests, start-up). Asked inside a frame (from a hook or a
    /// routine, whose caller may still hold the objects an activation would free) it is carried
    /// out at the end of the frame instead, and returns nullptr.
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode);

    /// The scene new objects go to: the last one activated.
    Scene& ActiveScene() const;
    Scene* FindScene(std::string_view name) const;
    Scene& Survivors() const { return *_survivors; }
    std::size_t LoadedCount() const { return _loaded.size(); }
    Scene& LoadedScene(std::size_t index) const { return *_loaded[index]; }
    /// Unloads one scene, destroying its objects (the survivors scene cannot be unloaded). Inside
    /// a frame the unload waits for the end of the frame, like the destruction of an object.
    void UnloadScene(Scene& scene);
    /// True while a load is pending.
    bool Busy() const { return !_pending.empty(); }
    /// True when a waiting load has work to do: its preload, or its activation once allowed. A load
    /// held back after its preload only waits.
    bool Working() const {
        for (const auto& load : _pending) {
            if (!load->_preloaded || load->allowActivation) return true;
        }
        return false;
    }

    /// Raised after a scene's objects were created and enabled, before their OnStart.
    Event<Scene&, LoadSceneMode> OnSceneLoaded;

    /// Advances pending loads; the engine calls it once per frame.
    void Update();
    /// Destroys every scene (engine shutdown).
    void UnloadAll();
    /// Carries out the unloads and immediate loads asked for during the frame; the engine calls
    /// it at the end of each frame.
    void RunDeferred();

private:
    Scene* Activate(SceneLoadOperation& operation);
    Scene* LoadNow(std::string_view name, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    static bool MustDefer();

    std::unordered_map<std::string, SceneDefinition> _definitions;
    std::vector<std::unique_ptr<Scene>> _loaded;  // the survivors scene first
    Scene* _survivors = nullptr;
    Scene* _active = nullptr;
    std::deque<std::shared_ptr<SceneLoadOperation>> _pending;
    std::vector<Scene*> _deferredUnloads;
    std::vector<std::pair<std::string, LoadSceneMode>> _deferredLoads;
};

}  // namespace platform
