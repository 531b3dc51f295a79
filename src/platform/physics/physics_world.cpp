/*
 * Forwards the public physics interface to the detail::WorldState it owns, converting gravity
 * between the platform's vectors and Box2D's. Code reaches the world through Current, which adds
 * one to the engine when there is none, or through Find, which only looks. BeforePhysicsSteps
 * restores simulated poses ahead of StepPhysics, and AfterPhysicsSteps then blends them for
 * drawing.
 */
#include "platform/physics/physics_world.h"

#include "platform/loop/engine.h"
#include "platform/physics/detail/world_state.h"

namespace platform {

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<detail::WorldState>()) {}

// Defaulted here, where WorldState is a complete type, because unique_ptr needs the full class to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    Engine& engine = Engine::Current();
    if (PhysicsWorld* world = engine.GetSystem<PhysicsWorld>()) return *world;
    return engine.AddSystem(std::make_unique<PhysicsWorld>());
}

// Engine::Exists is asked first, so without an engine this returns nullptr and Engine::Current is
// not called.
PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr; }

Vector2 PhysicsWorld::Gravity() const { return detail::FromB2(_state->World().GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 acceleration) { _state->World().SetGravity(detail::ToB2(acceleration)); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    _state->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::LayerCollision(int layerA, int layerB) const { return _state->LayerCollision(layerA, layerB); }

void PhysicsWorld::ForEachShape(const std::function<void(const PhysicsShapeOutline&)>& visit) const {
    _state->ForEachShape(visit);
}

void PhysicsWorld::Flush() { _state->Flush(); }

std::size_t PhysicsWorld::BodyCount() const { return _state->BodyCount(); }

void PhysicsWorld::StepPhysics(float stepSeconds) { _state->Step(stepSeconds); }

void PhysicsWorld::BeforePhysicsSteps() { _state->RestoreSimulatedPoses(); }

void PhysicsWorld::AfterPhysicsSteps(float fraction) { _state->Interpolate(fraction); }

bool PhysicsWorld::InterpolationEnabled() const { return _state->InterpolationEnabled(); }

void PhysicsWorld::SetInterpolationEnabled(bool enabled) { _state->SetInterpolationEnabled(enabled); }

}  // namespace platform
