/*
 * Switches off two layer pairs in the current physics world and leaves the settings of other pairs
 * alone.
 */
#include "session/collision_layers.h"

#include "platform/physics/physics_world.h"

namespace rr::layers {

void ConfigureCollisionLayers() {
    platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
    world.SetLayerCollision(kCarCap, kPickups, false);
    world.SetLayerCollision(kPickups, kPickups, false);
}

}  // namespace rr::layers
