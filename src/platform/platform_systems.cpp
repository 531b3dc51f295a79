#include "platform/platform_systems.h"

#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/ui_system.h"
#include "platform/render/world_renderer.h"

namespace platform {

void AddPlatformSystems(Engine& engine) {
    // Order matters: events are read first, the world renderer registers its pass before the canvas.
    engine.AddSystem(std::make_unique<GraphicsDevice>(engine));
    engine.AddSystem(std::make_unique<PhysicsWorld>());  // physics: added here
    // audio: added here
    engine.AddSystem(std::make_unique<AudioDevice>(engine));
    engine.AddSystem(std::make_unique<WorldRenderer>(engine));  // world renderer
    // interface: added here
    engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
}

}  // namespace platform
