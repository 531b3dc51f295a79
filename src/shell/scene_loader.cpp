/*
 * Runs scene changes one at a time as a coroutine on a persistent object. The public load methods
 * build a Request and pass it to Submit, which starts it or queues it while _inProgress is set.
 * LoadRoutine then drives the fades and the scene operations, and at its end starts the next
 * queued request. OnFrame turns the current operation into the overall progress that the loading
 * bar reads.
 */
#include "shell/scene_loader.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace rr {

SceneLoader* SceneLoader::_instance = nullptr;

namespace {
constexpr int kOverlaySortingOrder = 1000;  // above every screen of the game
// The most real time one frame may add to a fade, seconds. The frame after a scene's activation is
// long (the scene was built and started in it); without this a fade would end in that one step.
// At 1/30 s a 0.35 s fade spans at least ten frames on any machine.
constexpr float kMaxFadeStep = 1.0f / 30.0f;

// The change in alpha for this frame. With a 0.3 s transition, a 0.5 s frame counts as 1/30 s and
// moves alpha by about 0.11 instead of finishing the fade.
float FadeStep(float transitionTime) {
    return std::min(platform::Time::RealDeltaTime(), kMaxFadeStep) / transitionTime;
}
}  // namespace

SceneLoader& SceneLoader::Instance() {
    if (_instance == nullptr) {
        platform::GameObject& object = platform::Engine::Current().CreateObject("SceneLoader");
        SceneLoader& loader = object.AddComponent<SceneLoader>();
        // Made inside a lifecycle batch (a scene being built) the component is not created yet.
        if (_instance != &loader) loader.Register();
        loader.MakePlainOverlay();
    }
    return *_instance;
}

// Makes this loader the shared one, replacing an earlier one. It may run twice for the same
// object, from Instance() and later from OnCreate.
void SceneLoader::Register() {
    _instance = this;
    platform::Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void SceneLoader::OnCreate() {
    Register();
    if (_loaderCanvas != nullptr) _loaderCanvas->SetActive(false);
}

void SceneLoader::OnDestroy() {
    // A loader that has since been replaced must not clear its successor's registration.
    if (_instance == this) _instance = nullptr;
}

void SceneLoader::Configure(std::string levelLoaderName, float transitionTime, platform::GameObject* loaderCanvas,
                            platform::ui::RawImage* loaderSprite) {
    _levelLoaderName = std::move(levelLoaderName);
    _transitionTime = transitionTime;
    _loaderCanvas = loaderCanvas;
    _loaderSprite = loaderSprite;
    if (_loaderCanvas != nullptr) _loaderCanvas->SetActive(false);
}

void SceneLoader::MakePlainOverlay() {
    platform::GameObject& canvasObject = GetGameObject().CreateChild("LoaderCanvas");
    canvasObject.AddComponent<platform::ui::Canvas>().SortingOrder = kOverlaySortingOrder;
    platform::GameObject& imageObject = canvasObject.CreateChild("LoaderOverlay");
    imageObject.AddComponent<platform::ui::RectTransform>().FillParent();
    auto& image = imageObject.AddComponent<platform::ui::RawImage>();
    image.SetColor(platform::Color::Black());
    // The name and transition time are passed back unchanged; only the overlay is new, and
    // Configure hides it until the first fade.
    Configure(_levelLoaderName, _transitionTime, &canvasObject, &image);
}

void SceneLoader::OnFrame() {
    if (_inProgress && _loadOperation) {
        // Finished scenes plus the current one's share, over the total: halfway through the second
        // of three scenes gives (1 + 0.5) / 3 = 0.5. While the loader scene itself loads there is
        // no operation here, so progress stays at 0.
        _progress = (static_cast<float>(_currentSceneIndex) + _loadOperation->Progress()) /
                    static_cast<float>(_totalScenesCount);
    }
}

void SceneLoader::LoadLevel(const std::string& levelName, bool withLevelLoader) {
    LoadLevels({levelName}, withLevelLoader);
}

void SceneLoader::LoadLevels(const std::vector<std::string>& levelsName, bool withLevelLoader) {
    Submit(Request{levelsName, withLevelLoader});
}

void SceneLoader::LoadLevelsBehind(const std::vector<std::string>& levelsName, float shownSeconds) {
    Submit(Request{levelsName, false, shownSeconds});
}

void SceneLoader::Submit(Request request) {
    // LoadRoutine takes the last name as the destination and the range before it as preloads, so
    // an empty list must not get past this point.
    if (request.names.empty()) {
        platform::Log::Error("A scene load needs at least one scene name");
        return;
    }
    if (_inProgress) {
        _waiting.push_back(std::move(request));  // one load at a time: this one follows
        return;
    }
    Start(std::move(request));
}

void SceneLoader::Start(Request request) {
    _inProgress = true;  // at once, so a click in this frame is refused already
    StartRoutine(LoadRoutine(std::move(request)));
}

void SceneLoader::SetOverlayAlpha(float alpha) {
    // Without an image the fades still take their usual time, and the load goes on unseen.
    if (_loaderSprite == nullptr) return;
    _loaderSprite->SetAlpha(alpha);  // red, green and blue stay as they are
}

platform::Routine SceneLoader::FadeIn() {
    // Alpha is cleared before the canvas is shown, so the overlay cannot appear at an old opacity
    // for a frame.
    SetOverlayAlpha(0.0f);
    if (_loaderCanvas != nullptr) _loaderCanvas->SetActive(true);
    float alpha = 0.0f;
    while (alpha < 1.0f) {
        alpha = platform::MoveTowards(alpha, 1.0f, FadeStep(_transitionTime));
        SetOverlayAlpha(alpha);
        co_await platform::NextFrame();
    }
}

platform::Routine SceneLoader::FadeOut() {
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        alpha = platform::MoveTowards(alpha, 0.0f, FadeStep(_transitionTime));
        SetOverlayAlpha(alpha);
        co_await platform::NextFrame();
    }
    if (_loaderCanvas != nullptr) _loaderCanvas->SetActive(false);
}

// The request is taken by value so that it lives in the coroutine's frame across every wait. With
// a loader scene the overlay covers the old screen, lifts to show the loader, and covers it again
// before the destination activates. Without one it stays down for the whole load, except in a load
// behind the screen, where it comes in only near the end.
platform::Routine SceneLoader::LoadRoutine(Request request) {
    platform::SceneManager& scenes = platform::Engine::Current().Scenes();
    const bool withLoader = request.withLevelLoader && !_levelLoaderName.empty();

    _inProgress = true;
    _progress = 0.0f;
    _totalScenesCount = static_cast<int>(request.names.size());
    _currentSceneIndex = 0;
    const std::vector<std::string> preload(request.names.begin(), request.names.end() - 1);
    const std::string finalScene = request.names.back();

    // Taken before loading begins, so load time counts towards behindSeconds: a 1.5 s load with 2
    // s asked for waits 0.5 s more, and a 3 s load waits no longer.
    const double requestedAt = platform::Time::RealTimeSinceStart();
    const bool behind = request.behindSeconds > 0.0f;
    if (!behind) co_await FadeIn();
    if (withLoader) {
        co_await scenes.LoadSceneAsync(_levelLoaderName, platform::LoadSceneMode::Single);
        co_await FadeOut();
    }
    _loadOperation.reset();
    for (const std::string& name : preload) {
        _loadOperation = scenes.LoadSceneAsync(name, platform::LoadSceneMode::Additive);
        co_await _loadOperation;
        ++_currentSceneIndex;
    }
    _loadOperation = scenes.LoadSceneAsync(finalScene, platform::LoadSceneMode::Single);
    // With no operation for the destination the hold and activation are skipped, but time, overlay
    // and queue are still handled below.
    if (_loadOperation) {
        // Activation is held so that the scene switch happens only once the overlay is opaque. The
        // load counts as ready at 0.9, the rest being left for activation.
        _loadOperation->allowActivation = false;
        while (_loadOperation->Progress() < 0.9f) co_await platform::NextFrame();
        if (behind) {
            while (platform::Time::RealTimeSinceStart() - requestedAt < request.behindSeconds) {
                co_await platform::NextFrame();
            }
            co_await FadeIn();
        }
        if (withLoader) co_await FadeIn();
        _loadOperation->allowActivation = true;
        co_await _loadOperation;
    }
    // A game paused or slowed in the old scene must not carry that into the new one. The overlay
    // still covers the screen here, and fades run on real time, so they do not depend on the
    // scale.
    platform::Time::SetTimeScale(1.0f);
    co_await FadeOut();
    _loadOperation.reset();
    _inProgress = false;

    // The oldest waiting request goes first. Start sets _inProgress again before a frame passes,
    // so callers see no idle gap between queued loads.
    if (!_waiting.empty()) {
        Request next = std::move(_waiting.front());
        _waiting.pop_front();
        Start(std::move(next));
    }
}

}  // namespace rr
