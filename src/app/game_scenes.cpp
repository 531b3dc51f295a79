/*
 * Joins the game's subsystems to the engine: it registers the scenes and the car template loader,
 * supplies the car template checks for content validation and adds session state to script dumps.
 * Registration has to come before a scene is loaded by name or content is validated.
 */
#include "app/game_scenes.h"

#include "app/sandbox_scene.h"
#include "app/script_runner.h"
#include "app/shell_scenes.h"
#include "garage/garage_scene.h"
#include "menus/level_menu_scene.h"
#include "platform/loop/engine.h"
#include "platform/scenes/scene_manager.h"
#include "progression/car_info.h"
#include "progression/inventory_service.h"
#include "progression/level_info.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "session/level_scenes.h"
#include "shell/localize.h"
#include "shell/scene_names.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/car_template_validation.h"

namespace rr {

namespace {
// The text follows the enumerators exactly, so scripts that compare session_state depend on these
// spellings; a value outside the list reads as Menu.
const char* StateName(GameplayState state) {
    switch (state) {
        case GameplayState::Menu:
            return "Menu";
        case GameplayState::Play:
            return "Play";
        case GameplayState::Paused:
            return "Paused";
        case GameplayState::Finised:
            return "Finised";
    }
    return "Menu";
}
}  // namespace

void RegisterGameContent(platform::Engine& engine) {
    RegisterCarTemplateLoader(engine.GetResources());
    platform::SceneManager& scenes = engine.Scenes();
    RegisterShellScenes(scenes);
    RegisterSandboxScene(scenes);
    RegisterLevelScenes(scenes);
    // A builder already registered under this name stays in place.
    if (!scenes.IsRegistered(scenes::kLevelMenu)) scenes.Register(scenes::kLevelMenu, BuildLevelMenu);
    RegisterGarageMenu(scenes);
}

std::vector<std::function<void(std::vector<std::string>&)>> ContentChecks() {
    return {[](std::vector<std::string>& problems) { ValidateCarTemplates(problems); }};
}

void AddScriptDumpSections(ScriptRunner& runner) {
    // The singletons are read when a dump is made, not when the section is added, so each dump
    // shows the state of that moment. A missing selection is written as an empty string, which
    // keeps the key present.
    runner.AddDumpSection([](platform::Json& state) {
        state["session_state"] = StateName(GameplayController::State);
        state["balance"] = InventoryService::Instance().GetCurrencyBalance("Coin");
        const GameplayContext& context = GameplayContext::Instance();
        state["selected_car"] = context.SelectedCar() != nullptr ? context.SelectedCar()->Id : "";
        state["selected_level"] = context.SelectedLevel() != nullptr ? context.SelectedLevel()->Id : "";
    });
}

}  // namespace rr
