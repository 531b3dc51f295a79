#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/loop/engine.h"
#include "platform/objects/component.h"
#include "platform/storage/temporary_directory.h"

namespace rr::testing {

// What a headless test engine is made with.
struct HeadlessOptions {
    std::filesystem::path dataDirectory;  ///< empty: a fresh temporary folder removed afterwards
    std::filesystem::path assetsRoot;     ///< empty: the game's own assets folder
    std::filesystem::path spriteCache;    ///< empty: the build tree's test cache, never the user's
    float frameTime = 1.0f / 60.0f;       ///< seconds of real time per frame
    bool media = true;                    ///< physics, offscreen renderer, loopback audio, input, interface
    int screenWidth = 1920;               ///< pixels
    int screenHeight = 1080;              ///< pixels
    bool rememberWindow = false;          ///< restore and store the window placement (EngineConfig)
};

// A real engine with no window and no sound device, a private data folder and fixed frame time.
// Build objects, step frames or seconds, look things up.
class HeadlessEngine {
public:
    explicit HeadlessEngine(HeadlessOptions options = {});
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;
    ~HeadlessEngine();

    platform::Engine& Engine() { return *_engine; }
    const std::filesystem::path& DataDirectory() const { return _engine->DataDirectory(); }

    /// Runs whole frames.
    void StepFrames(int frames);
    /// Runs as many frames as cover this much real time.
    void StepSeconds(float seconds);
    /// Steps frames until the predicate holds or the limit passes; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, float maxSeconds = 10.0f);

    /// A new active root object in the active scene.
    platform::GameObject& CreateObject(const std::string& name);
    /// A new root object carrying one component.
    template <class T, class... Args>
    T& CreateWith(const std::string& name, Args&&... args) {
        return CreateObject(name).AddComponent<T>(std::forward<Args>(args)...);
    }
    /// The first active object with this name, or nullptr.
    platform::GameObject* Find(const std::string& name) const;

    /// Loads a registered scene and steps until it is active.
    platform::Scene* LoadScene(const std::string& name,
                               platform::LoadSceneMode mode = platform::LoadSceneMode::Single);

private:
    std::unique_ptr<platform::TemporaryDirectory> _temporary;
    std::unique_ptr<platform::Engine> _engine;
};

// A test with a headless engine ready in `headless`.
class EngineTest : public ::testing::Test {
protected:
    HeadlessEngine& Headless() { return *_headless; }
    void SetUp() override { _headless = std::make_unique<HeadlessEngine>(Options()); }
    void TearDown() override { _headless.reset(); }
    virtual HeadlessOptions Options() const { return {}; }

private:
    std::unique_ptr<HeadlessEngine> _headless;
};

}  // namespace rr::testing
