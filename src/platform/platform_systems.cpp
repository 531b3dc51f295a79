#include "platform/platform_systems.h"

#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/loop/engine.h"
#include "platform/render/graphics_device.h"

namespace platform {

void AddPlatformSystems(Engine& engine) {
    // Order matters: events are read first, the world renderer registers its pass before the canvas.
    engine.AddSystem(std::make_unique<GraphicsDevice>(engine));
    // physics: added here
    // audio: added here
    engine.AddSystem(std::make_unique<AudioDevice>(engine));
    // world renderer: added here
    // interface: added here
}

}  // namespace platform
