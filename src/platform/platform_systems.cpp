/*
 * Fills an engine with its media systems and services in a fixed order, and can then turn off
 * continuous drawing and audible sound. RunUnattended looks its systems up in the engine, so it
 * has an effect only after they have been added.
 */
#include "platform/platform_systems.h"

#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/input/gamepads.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/graphics_device.h"
#include "platform/render/world_renderer.h"
#include "platform/net/https_client.h"
#include "platform/services/ad_network.h"
#include "platform/services/engine_services.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"

namespace platform {

void AddPlatformSystems(Engine& engine) {
    // Order matters: events are read first, physics steps before anything draws, the world
    // renderer registers its pass before the interface's canvas.
    engine.AddSystem(std::make_unique<GraphicsDevice>(engine));
    engine.AddSystem(std::make_unique<Gamepads>());
    // Adding the world here fixes its place in the order; otherwise PhysicsWorld::Current would
    // add one whenever it was first called.
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<AudioDevice>(engine));
    engine.AddSystem(std::make_unique<WorldRenderer>(engine));
    engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    engine.AddSystem(std::make_unique<ui::FocusNavigator>(engine));
    EngineServices::AddTo(engine);
    HttpsClient::AddTo(engine);
    AdNetwork::AddTo(engine);
}

// Either system may be absent; its setting is then skipped.
void RunUnattended(Engine& engine) {
    if (auto* device = engine.GetSystem<GraphicsDevice>()) device->SetDrawEveryFrame(false);
    if (auto* audio = engine.GetSystem<AudioDevice>()) audio->SetHeard(false);
}

}  // namespace platform
