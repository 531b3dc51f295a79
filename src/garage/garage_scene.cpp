#include "garage/garage_scene.h"

#include "garage/garage_screen_builder.h"
#include "garage/garage_world_builder.h"
#include "menus/popups_builder.h"
#include "platform/loop/engine.h"
#include "platform/render/sprite.h"
#include "platform/scenes/scene.h"
#include "platform/scenes/scene_manager.h"
#include "shell/scene_names.h"
#include "vehicle/car_template_loader.h"

namespace rr {

namespace {
constexpr int kPopupsSortingOrder = 100;  // above the garage's own canvas

// Pictures of the screen, read while the scene loads rather than on its first frame.
constexpr const char* kGarageSprites[] = {
    "Sprites/UI/garage_background",  "Sprites/UI/panel",           "Sprites/UI/panel_dark",
    "Sprites/UI/button_green",       "Sprites/UI/button_prev",     "Sprites/UI/button_next",
    "Sprites/UI/button_play",        "Sprites/UI/button_back",     "Sprites/UI/icon_coin",
    "Sprites/UI/icon_lock",          "Sprites/UI/upgrade_engine",  "Sprites/UI/upgrade_transmission",
    "Sprites/UI/upgrade_suspension", "Sprites/UI/upgrade_wheels",  "Sprites/UI/upgrade_breaks",
    "Sprites/UI/upgrade_fuel",       "Sprites/UI/upgrade_mark_on", "Sprites/UI/upgrade_mark_off",
};
}  // namespace

void PreloadGarageMenu() {
    RegisterCarTemplateLoader(platform::Engine::Current().GetResources());
    for (const char* path : kGarageSprites) platform::Sprite::Preload(path);
}

void BuildGarageMenu(platform::Scene& scene) {
    // The display cars come from their templates: the loader must be known also when the scene is
    // built without its preload.
    RegisterCarTemplateLoader(platform::Engine::Current().GetResources());
    const GarageWorld world = BuildGarageWorld(scene);
    BuildGarageScreen(scene, world);
    BuildPopups(scene, kPopupsSortingOrder);
}

void RegisterGarageMenu(platform::SceneManager& scenes) {
    scenes.Register(scenes::kGarageMenu, platform::SceneDefinition{BuildGarageMenu, PreloadGarageMenu});
}

}  // namespace rr
