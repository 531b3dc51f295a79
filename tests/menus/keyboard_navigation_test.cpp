// Every screen walked with the keyboard from a real start-up: the arrows reach every button a
// finger could press, Enter presses the focused one, Escape goes back, and while a run is driven
// the arrow keys only press the pedals.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "platform/input/input.h"
#include "platform/render/graphics_device.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"
#include "progression/inventory_service.h"
#include "session/gameplay_controller.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"
#include "support/virtual_pad.h"
#include "vehicle/car_controller.h"
#include "vehicle/input_controller.h"

namespace rr {
namespace {

using platform::NavigationKey;

class KeyboardRun {
public:
    explicit KeyboardRun(const std::filesystem::path& data) {
        testing::HeadlessOptions options;
        options.dataDirectory = data;
        options.screenWidth = 640;  // small frames: the walk draws hundreds of them
        options.screenHeight = 360;
        _headless = std::make_unique<testing::HeadlessEngine>(options);
        Engine().Settings().SetString(InventoryService::kInventoryKey,
                                      R"({"CurrencyBalances":[{"Id":"Coin","Balance":1000}]})");
        RegisterGameContent(Engine());
        // The walk looks at buttons, not pictures: frames go undrawn, as in the game's headless runs.
        if (auto* device = Engine().GetSystem<platform::GraphicsDevice>()) device->SetDrawEveryFrame(false);
        Engine().Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    }
    ~KeyboardRun() {
        Engine().Quit();
        _headless->StepFrames(1);
    }

    platform::Engine& Engine() { return _headless->Engine(); }
    platform::ui::FocusNavigator& Navigator() { return *platform::ui::FocusNavigator::Find(); }
    std::string Scene() { return Engine().Scenes().ActiveScene().Name(); }
    bool ReachScene(const char* name) {
        return _headless->StepUntil([&] { return Scene() == name && !SceneLoader::Instance().InProgress(); }, 15.0f);
    }
    void Settle() { _headless->StepSeconds(1.0f); }  // windows and popups finish opening
    void Key(NavigationKey key) {
        platform::InputState::Current().PressNavigation(key);
        _headless->StepFrames(1);
    }
    std::string FocusedName() {
        const platform::GameObject* focused = Navigator().Focused();
        return focused != nullptr && Navigator().RingVisible() ? focused->Name() : "";
    }
    std::set<std::string> Reachable() {
        std::set<std::string> names;
        for (const platform::GameObject* o : platform::ui::UiSystem::Current().ReachableClickables()) {
            names.insert(o->Name());
        }
        return names;
    }
    // Every arrow, each pressed often enough to pass every button of the screen.
    std::set<std::string> Walk() {
        const std::size_t presses = 2 * Reachable().size() + 2;
        std::set<std::string> visited;
        for (const NavigationKey key : {NavigationKey::Right, NavigationKey::Down, NavigationKey::Left, NavigationKey::Up}) {
            for (std::size_t i = 0; i < presses; ++i) {
                Key(key);
                visited.insert(FocusedName());
            }
        }
        return visited;
    }
    // Walks to the button and presses Enter; false when the walk never reaches it.
    bool PressWithKeys(const std::string& name) {
        const std::size_t presses = 2 * Reachable().size() + 2;
        for (const NavigationKey key : {NavigationKey::Right, NavigationKey::Down, NavigationKey::Left, NavigationKey::Up}) {
            for (std::size_t i = 0; i < presses && FocusedName() != name; ++i) Key(key);
        }
        if (FocusedName() != name) return false;
        Key(NavigationKey::Press);
        return true;
    }
    void PushKey(SDL_Keycode key, Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }

private:
    std::unique_ptr<testing::HeadlessEngine> _headless;
};

void ExpectWalkReachesEveryButton(KeyboardRun& run, const char* screen) {
    const std::set<std::string> reachable = run.Reachable();
    EXPECT_FALSE(reachable.empty()) << screen;
    std::set<std::string> visited = run.Walk();
    visited.erase("");
    EXPECT_EQ(visited, reachable) << screen;
}

TEST(KeyboardNavigation, EveryButtonOfEveryScreenIsReachedPressedAndLeftWithTheKeys) {
    const platform::TemporaryDirectory data("rr-keys");
    KeyboardRun run(data.Path());
    ASSERT_TRUE(run.ReachScene(scenes::kLevelMenu));
    run.Settle();
    EXPECT_EQ(run.FocusedName(), "") << "no ring before a key is used";
    ExpectWalkReachesEveryButton(run, "level menu");
    EXPECT_TRUE(run.Reachable().count("PlayButton"));
    EXPECT_FALSE(run.Reachable().count("SettingsBackdrop")) << "covered buttons are not focus targets";

    // The settings window: its buttons replace the ones it covers; Escape closes it.
    ASSERT_TRUE(run.PressWithKeys("SettingsButton"));
    run.Settle();
    ASSERT_TRUE(run.Reachable().count("SettingsCloseButton"));
    EXPECT_FALSE(run.Reachable().count("PlayButton"));
    ExpectWalkReachesEveryButton(run, "settings");
    run.Key(NavigationKey::Back);
    run.Settle();
    EXPECT_TRUE(run.Reachable().count("PlayButton")) << "Escape closed the settings";

    // A popup: the locked level with too few coins; Escape dismisses it.
    ASSERT_TRUE(run.PressWithKeys("LevelCard_Desert"));
    run.Settle();
    ASSERT_TRUE(run.PressWithKeys("LevelCard_Desert"));
    run.Settle();
    ASSERT_TRUE(run.Reachable().count("LowMoneyOkButton"));
    ExpectWalkReachesEveryButton(run, "low-money popup");
    run.Key(NavigationKey::Back);
    run.Settle();
    EXPECT_FALSE(run.Reachable().count("LowMoneyOkButton"));

    // The garage, left with Escape and entered again.
    ASSERT_TRUE(run.PressWithKeys("LevelCard_Meadow"));
    run.Settle();
    ASSERT_TRUE(run.PressWithKeys("PlayButton"));
    ASSERT_TRUE(run.ReachScene(scenes::kGarageMenu));
    run.Settle();
    ExpectWalkReachesEveryButton(run, "garage");
    run.Key(NavigationKey::Back);
    ASSERT_TRUE(run.ReachScene(scenes::kLevelMenu));
    run.Settle();
    ASSERT_TRUE(run.PressWithKeys("PlayButton"));
    ASSERT_TRUE(run.ReachScene(scenes::kGarageMenu));
    run.Settle();
    ASSERT_TRUE(run.PressWithKeys("GarageStart"));
    ASSERT_TRUE(run.ReachScene("Level_Meadow"));
    run.Settle();

    // Driving: the arrow keys press the pedals and move no focus.
    ASSERT_EQ(GameplayController::State, GameplayState::Play);
    run.PushKey(SDLK_RIGHT, SDL_KEYDOWN);
    run.Key(NavigationKey::Down);
    EXPECT_EQ(run.FocusedName(), "");
    EXPECT_TRUE(std::any_of(platform::Input::Touches().begin(), platform::Input::Touches().end(),
                            [](const platform::Touch& t) { return t.fromKey; }))
        << "the right arrow holds the gas";
    run.PushKey(SDLK_RIGHT, SDL_KEYUP);
    run.Key(NavigationKey::Press);
    EXPECT_EQ(GameplayController::State, GameplayState::Play) << "Enter presses nothing while driving";

    // A gamepad plugged in mid-run: half the right trigger is half the pedal, Start pauses, the
    // d-pad and A work the pause window, B continues.
    {
        testing::VirtualPad pad;
        ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f);
        run.Settle();
        EXPECT_TRUE(platform::Input::GamepadConnected());
        EXPECT_NEAR(InputController::Horizontal, 0.5f, 0.01f);
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
        pad.Button(SDL_CONTROLLER_BUTTON_START, true);
        run.Key(NavigationKey::Up);  // a frame (the arrow is a pedal key: ignored)
        pad.Button(SDL_CONTROLLER_BUTTON_START, false);
        EXPECT_EQ(GameplayController::State, GameplayState::Paused);
        run.Settle();
        pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        run.Settle();
        pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        EXPECT_NE(run.FocusedName(), "");
        pad.Button(SDL_CONTROLLER_BUTTON_B, true);
        run.Settle();
        pad.Button(SDL_CONTROLLER_BUTTON_B, false);
        EXPECT_EQ(GameplayController::State, GameplayState::Play);
    }
    run.Settle();
    EXPECT_FALSE(platform::Input::GamepadConnected());

    // Escape pauses; the pause window is walked; Escape continues.
    run.Key(NavigationKey::Back);
    EXPECT_EQ(GameplayController::State, GameplayState::Paused);
    run.Settle();
    EXPECT_FALSE(run.Reachable().count("PauseButton"));
    ExpectWalkReachesEveryButton(run, "pause window");
    run.Key(NavigationKey::Back);
    EXPECT_EQ(GameplayController::State, GameplayState::Play);

    // The result window after the run ends.
    platform::Engine& engine = run.Engine();
    engine.FindObjectOfType<GameplayController>()->Car()->SetUpsideDown();
    run.Settle();
    run.Settle();
    ASSERT_EQ(GameplayController::State, GameplayState::Finised);
    EXPECT_TRUE(run.Reachable().count("ResultGarageButton"));
    ExpectWalkReachesEveryButton(run, "result window");
    ASSERT_TRUE(run.PressWithKeys("ResultGarageButton"));
    EXPECT_TRUE(run.ReachScene(scenes::kGarageMenu));
}

}  // namespace
}  // namespace rr
