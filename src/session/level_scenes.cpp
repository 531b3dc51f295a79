/*
 * Registers a scene for each level in the catalogue and assembles its objects when it is opened.
 * Each scene has a preload step and a build step that share one PreloadedLevel: the first fills it
 * with the parsed definition and asset handles, the second takes the definition and lets the
 * handles go. BuildLevelScene then works in dependency order, since the markers need positions
 * from the world, and the pedal input and gameplay controller need widgets from the HUD. The ghost
 * and pedal-key components go onto the controller's object after it.
 */
#include "session/level_scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "hud/level_hud_builder.h"
#include "hud/ui_action_button.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scenes/scene.h"
#include "platform/scenes/scene_manager.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "session/ghost_recorder.h"
#include "session/ghost_replay.h"
#include "session/pedal_keys_mode.h"
#include "session/level_definition.h"
#include "session/level_world_builder.h"
#include "session/start_game_controller.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/input_controller.h"

namespace rr {

namespace {

constexpr int kTargetFps = 60;
constexpr int kFinishFlagSortingOrder = 5;                // behind the car, in front of the ground
constexpr platform::Vector2 kFinishFlagSize{1.2f, 1.6f};  // world units
// The flag picture's pole foot, as a fraction of the picture from its bottom-left corner.
constexpr platform::Vector2 kFinishFlagFoot{9.0f / 48.0f, 2.0f / 64.0f};

// The pictures and sounds every level scene shows, loaded before the scene is built.
constexpr const char* kCommonSprites[] = {
    "Sprites/Pickups/coin_5",
    "Sprites/Pickups/coin_10",
    "Sprites/Pickups/coin_25",
    "Sprites/Pickups/coin_50",
    "Sprites/Pickups/fuel",
    "Sprites/Particles/puff",
    "Sprites/Particles/smoke",
    "Sprites/UI/fuel_gauge_back",
    "Sprites/UI/fuel_gauge_fill",
    "Sprites/UI/panel_dark",
    "Sprites/UI/panel",
    "Sprites/UI/icon_coin",
    "Sprites/UI/icon_distance",
    "Sprites/UI/trip_bar",
    "Sprites/UI/trip_pointer",
    "Sprites/UI/trip_flag",
    "Sprites/UI/cup_bronze",
    "Sprites/UI/cup_silver",
    "Sprites/UI/cup_gold",
    "Sprites/UI/tachometer_dial",
    "Sprites/UI/tachometer_needle",
    "Sprites/UI/pedal_gas",
    "Sprites/UI/pedal_gas_pressed",
    "Sprites/UI/pedal_brake",
    "Sprites/UI/pedal_brake_pressed",
    "Sprites/UI/button_pause",
    "Sprites/UI/button_play",
    "Sprites/UI/button_restart",
    "Sprites/UI/button_garage",
};
constexpr const char* kCommonSounds[] = {"Sounds/coin", "Sounds/fuel", "Sounds/cup"};

// What a level scene's preload read, held until its build has taken what it needs.
struct PreloadedLevel {
    // Moved out by the build, so it is null again afterwards.
    std::unique_ptr<LevelDefinition> definition;
    // Handles of different asset types fit in one list because a shared_ptr to void still destroys
    // the object by its real type. They are held just to keep the assets alive.
    std::vector<std::shared_ptr<const void>> assets;
};

// An asset that did not load is dropped here, so one missing picture does not stop the rest of the
// preload.
void Keep(PreloadedLevel& preloaded, std::shared_ptr<const void> asset) {
    if (asset != nullptr) preloaded.assets.push_back(std::move(asset));
}

// The car this scene will drive: the selection, else the catalogue's first car.
const CarInfo* CarToDrive() {
    // Instance is asked for only once a context exists. With no context or no selection the first
    // catalogue car is used, and an empty or absent catalogue gives null, in which case Preload
    // skips the car template.
    if (GameplayContext::IsInitialized()) {
        if (const CarInfo* selected = GameplayContext::Instance().SelectedCar()) return selected;
    }
    const CarsSettings* cars = CarsSettings::Instance();
    return cars != nullptr && !cars->CarsInfos.empty() ? &cars->CarsInfos.front() : nullptr;
}

void Preload(PreloadedLevel& preloaded, const std::string& sceneName) {
    platform::Resources& resources = platform::Engine::Current().GetResources();
    RegisterCarTemplateLoader(resources);  // however the scene was registered, its car must load
    preloaded.definition = LevelDefinition::Load(sceneName);
    // A definition that failed to load only skips the level's own pictures; the common assets are
    // still loaded.
    if (const LevelDefinition* level = preloaded.definition.get()) {
        for (const std::string* path :
             {&level->Background, &level->BackgroundSide, &level->GroundFill, &level->GroundEdge}) {
            // An empty path means the level names no such picture, so there is nothing to request.
            if (!path->empty()) Keep(preloaded, platform::Sprite::Preload(*path));
        }
    }
    for (const char* path : kCommonSprites) Keep(preloaded, platform::Sprite::Preload(path));
    for (const char* path : kCommonSounds) Keep(preloaded, platform::AudioClip::Load(path));
    if (const CarInfo* car = CarToDrive()) {
        Keep(preloaded,
             resources.Load<platform::ObjectTemplate>(std::string(CarInfo::kTemplateFolder) + car->Id));
    }
}

void BuildMarkers(platform::Scene& scene, const LevelWorld& world) {
    scene.CreateObject("StartMarker").GetTransform().SetPosition(world.StartPosition);
    platform::GameObject& finish = scene.CreateObject("FinishMarker");
    finish.GetTransform().SetPosition(world.FinishPosition);
    // A chequered flag with its pole's foot on the finish point.
    platform::GameObject& flag = finish.CreateChild("FinishFlag");
    // The offset is from the foot to the picture's middle, assuming the sprite is placed by its
    // centre. Across it is (0.5 - 9/48) * 1.2 = 0.375 and up it is (0.5 - 2/64) * 1.6 = 0.75, in
    // world units. Both follow the flag's size, so resizing keeps the foot on the finish point.
    const platform::Vector2 centre{(0.5f - kFinishFlagFoot.x) * kFinishFlagSize.x,
                                   (0.5f - kFinishFlagFoot.y) * kFinishFlagSize.y};
    flag.GetTransform().SetLocalPosition({centre.x, centre.y, 0.0f});
    auto& renderer =
        flag.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load("Sprites/UI/trip_flag"));
    renderer.SetSize(kFinishFlagSize);
    renderer.SetSortingOrder(kFinishFlagSortingOrder);
}

void BuildPedalInput(platform::Scene& scene, const LevelHud& hud) {
    auto& input = scene.CreateObject("InputController").AddComponent<InputController>();
    input.SetPedals(hud.GasPedal, hud.BrakePedal);
}

}  // namespace

// Expects an empty place for its objects and a definition that has already passed FromJson's
// checks. The definition is used while building, whereas the address of level is handed on to the
// controller's setup.
void BuildLevelScene(platform::Scene& scene, const LevelDefinition& definition, const LevelInfo& level) {
    const LevelWorld world = BuildLevelWorld(scene, definition);
    BuildMarkers(scene, world);
    const LevelHud hud = BuildLevelHud(scene);
    BuildPedalInput(scene, hud);
    scene.CreateObject("StartGameController").AddComponent<StartGameController>(kTargetFps);

    GameplayControllerDef def;
    const CarsSettings* cars = CarsSettings::Instance();
    def.CarInfo = cars != nullptr && !cars->CarsInfos.empty() ? &cars->CarsInfos.front() : nullptr;
    def.LevelInfo = &level;
    def.CarStartPosition = world.StartPosition;
    def.FinishPosition = world.FinishPosition;
    def.ParticlesColor = world.DustColor;
    def.TargetCamera = world.Camera;
    def.FuelLevel = hud.FuelLevel;
    def.Tachometer = hud.Tachometer;
    def.CoinCount = hud.CoinCount;
    def.Distance = hud.Distance;
    def.Trip = hud.Trip;
    def.Reward = hud.Reward;
    def.PauseWindow = hud.PauseWindow;
    def.ResultWindow = hud.ResultWindow;
    // Last, so the whole scene is in place when the session starts.
    auto& controller = scene.CreateObject("GameplayController").AddComponent<GameplayController>(def);
    // These share the controller's object, so they come and go together with the session they work
    // on.
    controller.GetGameObject().AddComponent<PedalKeysMode>();
    controller.GetGameObject().AddComponent<GhostRecorder>();
    controller.GetGameObject().AddComponent<GhostReplay>();
    // The action holds a reference to the controller, so it must not run after that component is
    // destroyed. Presses in any state other than play are ignored, so a finished run cannot be
    // paused.
    hud.PauseButton->Action = [&controller] {
        if (GameplayController::State == GameplayState::Play) controller.Pause();
    };
}

void RegisterLevelScenes(platform::SceneManager& scenes) {
    const LevelSettings* levels = LevelSettings::Instance();
    // Without a catalogue there are no names to register under, so the function logs and leaves
    // the manager untouched.
    if (levels == nullptr) {
        platform::Log::Error("No level catalogue: the level scenes are not registered");
        return;
    }
    for (const LevelInfo& level : levels->LevelsInfo) {
        // One per level, owned jointly by the two lambdas below, so it lives as long as either of
        // them and levels never mix their assets.
        auto preloaded = std::make_shared<PreloadedLevel>();
        platform::SceneDefinition scene;
        // The name is copied into the lambda because it runs long after this loop has ended.
        scene.preload = [preloaded, sceneName = level.SceneName] { Preload(*preloaded, sceneName); };
        // Captures the id rather than a pointer to the catalogue entry, and looks the entry up
        // again at build time.
        scene.build = [preloaded, levelId = level.Id, sceneName = level.SceneName](platform::Scene& target) {
            std::unique_ptr<LevelDefinition> definition = std::move(preloaded->definition);
            // Covers a build with no fresh preload, such as a second build after the first one
            // took the definition, and gives a failed load another try.
            if (definition == nullptr) definition = LevelDefinition::Load(sceneName);
            const LevelSettings* catalogue = LevelSettings::Instance();
            const LevelInfo* info = catalogue != nullptr ? catalogue->GetLevelInfoById(levelId) : nullptr;
            // Both the file's content and the catalogue entry are needed; if either is absent,
            // nothing is added to the scene and the error names it.
            if (definition != nullptr && info != nullptr) {
                BuildLevelScene(target, *definition, *info);
            } else {
                platform::Log::Error("The level scene '" + sceneName + "' cannot be built");
            }
            // Runs after a failed build too, so the handles are not kept until the next preload.
            preloaded->assets.clear();  // the built objects hold what they show
        };
        scenes.Register(level.SceneName, std::move(scene));
    }
}

}  // namespace rr
