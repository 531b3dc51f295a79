#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/component.h"
#include "platform/scenes/scene_manager.h"

namespace platform::ui {
class RawImage;
}

namespace rr {

// The one way the game changes scenes: fades a full-screen overlay in, optionally shows a loader
// scene, loads the preload scenes additively and the destination with its activation held back,
// activates it, restores normal time and fades the overlay out. Lives on an object that survives
// scene loads. A request made while another runs waits until that one has finished.
class SceneLoader final : public platform::Component {
public:
    /// The registered loader; creates a "SceneLoader" object with a plain black overlay when none exists.
    static SceneLoader& Instance();
    static bool HasInstance() { return _instance != nullptr; }

    /// True from the first to the last step of a load.
    bool InProgress() const { return _inProgress; }
    /// Fraction of the current request done, 0 to 1.
    float Progress() const { return _progress; }
    /// One fade's duration, seconds.
    float TransitionTime() const { return _transitionTime; }

    /// Loads one scene (see LoadLevels).
    void LoadLevel(const std::string& levelName, bool withLevelLoader);
    /// Loads the names in order: all but the last additively, the last in single mode.
    void LoadLevels(const std::vector<std::string>& levelsName, bool withLevelLoader);
    /// LoadLevels without the loader, begun behind what is on screen (the splash): the scenes load
    /// at once, the last one held back, and only after `shownSeconds` of real time does the overlay
    /// fade in over the screen, the last scene activate and the overlay fade out. The screen's time
    /// hides the loading instead of adding to it.
    void LoadLevelsBehind(const std::vector<std::string>& levelsName, float shownSeconds);

    /// Editor values: the loader scene's name (may be empty), one fade's duration in seconds, the
    /// overlay canvas object and its full-screen image.
    void Configure(std::string levelLoaderName, float transitionTime, platform::GameObject* loaderCanvas,
                   platform::ui::RawImage* loaderSprite);

private:
    struct Request {
        std::vector<std::string> names;
        bool withLevelLoader = false;
        float behindSeconds = 0.0f;  // real seconds the screen stays up while loading behind it
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Submit(Request request);
    void Register();
    void Start(Request request);
    void MakePlainOverlay();
    void SetOverlayAlpha(float alpha);
    platform::Routine LoadRoutine(Request request);
    platform::Routine FadeIn();
    platform::Routine FadeOut();

    static SceneLoader* _instance;
    bool _inProgress = false;
    float _progress = 0.0f;
    std::shared_ptr<platform::SceneLoadOperation> _loadOperation;
    int _currentSceneIndex = 0;
    int _totalScenesCount = 0;
    std::string _levelLoaderName;
    float _transitionTime = 0.3f;  // seconds
    platform::GameObject* _loaderCanvas = nullptr;
    platform::ui::RawImage* _loaderSprite = nullptr;
    std::deque<Request> _waiting;
};

}  // namespace rr
