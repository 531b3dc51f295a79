#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/serial/json.h"
#include "platform/services/engine_services.h"
#include "platform/storage/atomic_file.h"
#include "platform/ui/raw_image.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"
#include "vehicle/input_controller.h"

namespace rr::testing {

/// The analytics events sent so far in this engine, oldest first, as {"name":…,"parameters":{…}}.
inline std::vector<platform::Json> AnalyticsEvents() {
    std::vector<platform::Json> events;
    const std::string text =
        platform::ReadFileText(platform::EngineServices::Current().AnalyticsFile().File()).value_or("");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        events.push_back(platform::ParseJson(text.substr(start, end - start)).value_or(platform::Json{}));
    }
    return events;
}

/// The last analytics event of that name, or null.
inline platform::Json LastEvent(const std::string& name) {
    platform::Json found;
    for (const platform::Json& event : AnalyticsEvents()) {
        if (event.value("name", "") == name) found = event;
    }
    return found;
}

// A real engine at a small screen with the game's content and services, in which a test selects a
// car and a level, sets the stored best distance and loads the real level scene.
class LevelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The published pedal value is application-wide and keeps the last test's gas otherwise.
        InputController::Horizontal = 0.0f;
        InputController::Vertical = 0.0f;
        HeadlessOptions options;
        options.screenWidth = 640;
        options.screenHeight = 360;
        _headless = std::make_unique<HeadlessEngine>(options);
        RegisterGameContent(Engine());
        Engine().Scenes().LoadSceneNow(scenes::kServices, platform::LoadSceneMode::Additive);
        MakeSceneLoader();
        BeforeFirstFrame();
        _headless->StepFrames(1);
    }
    /// What a test sets up on the engine before it runs its first frame.
    virtual void BeforeFirstFrame() {}
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        _headless.reset();
        GameplayController::State = GameplayState::Menu;
    }

    HeadlessEngine& Headless() { return *_headless; }
    platform::Engine& Engine() { return _headless->Engine(); }
    InventoryService& Inventory() { return InventoryService::Instance(); }
    std::int64_t Balance() { return Inventory().GetCurrencyBalance("Coin"); }
    int Best(const std::string& levelId) { return Inventory().GetLevelProgress(levelId)->ReachedDistance; }
    void SetBest(const std::string& levelId, int metres) {
        Inventory().GetLevelProgress(levelId)->ReachedDistance = metres;
    }

    void Select(const std::string& carId, const std::string& levelId) {
        GameplayContext::Instance().SetSelectedCar(CarsSettings::Instance()->GetCarInfoById(carId));
        GameplayContext::Instance().SetSelectedLevel(LevelSettings::Instance()->GetLevelInfoById(levelId));
    }

    /// Loads a level scene, lets the car set itself up, and returns the level session.
    GameplayController* Load(const std::string& sceneName) {
        if (_headless->LoadScene(sceneName) == nullptr) return nullptr;
        _headless->StepFrames(1);
        session = Engine().FindObjectOfType<GameplayController>();
        car = session != nullptr ? session->Car() : nullptr;
        return session;
    }

    /// The first object with this name in any loaded scene, shown or hidden; fails the test when none.
    platform::GameObject& Object(const std::string& name) {
        platform::GameObject* object = nullptr;
        platform::SceneManager& scenes = Engine().Scenes();
        for (std::size_t i = 0; i < scenes.LoadedCount() && object == nullptr; ++i) {
            object = scenes.LoadedScene(i).Find(name);
        }
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? *object : _headless->CreateObject("missing " + name);
    }

    GameplayController* session = nullptr;
    CarController* car = nullptr;

private:
    // The scene loader as the first scene of the game sets it up: the loader scene and a fade overlay.
    void MakeSceneLoader() {
        platform::GameObject& object = Engine().CreateObject("SceneLoader");
        auto& loader = object.AddComponent<SceneLoader>();
        platform::GameObject& canvas = ui::MakeCanvas(object.CreateChild("LoaderCanvas"), 1000);
        auto& image =
            ui::Node(canvas, "LoaderOverlay", ui::Placement::Fill()).AddComponent<platform::ui::RawImage>();
        image.SetColor(platform::Color::Black());
        loader.Configure(scenes::kLoader, 0.35f, &canvas, &image);
    }

    std::unique_ptr<HeadlessEngine> _headless;
};

}  // namespace rr::testing
