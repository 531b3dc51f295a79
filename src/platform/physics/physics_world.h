#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/loop/engine_system.h"
#include "platform/physics/physics_shape_outline.h"

namespace platform {

namespace detail {
class WorldState;
}

// The 2-D physics world (Box2D): gravity (0, -9.81), 8 velocity and 3 position iterations per
// step. Each physics step it
//  1. builds what changed since the last step (new colliders, rebuilt shapes, joints);
//  2. moves every body whose object's transform was written by game code to that pose (a
//     teleport: the velocity is kept);
//  3. steps the world;
//  4. writes the pose of every moving (dynamic or kinematic) body back to its object's transform,
//     parents before children, so a wheel that is a child of the car body lands in the right place;
//  5. delivers the contact and trigger notifications of the step (and those caused since the
//     last step by switching colliders off), in the order they happened.
// A notification goes to the components of the collider's object and, when different, to those
// of its rigid body's object; only components that are switched on hear it. It names the other
// collider. A pair of colliders begins and ends touching once, however many pieces (chain edges,
// split polygons) of the two touch.
class PhysicsWorld final : public EngineSystem {
public:
    /// Number of collision layers; an object's layer is 0 to kLayerCount - 1.
    static constexpr int kLayerCount = 16;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    /// The running engine's world, added to the engine when it has none.
    static PhysicsWorld& Current();
    /// The running engine's world, or nullptr when it has none (never creates one).
    static PhysicsWorld* Find();

    /// Acceleration of every body with gravity scale 1, world units per second squared.
    Vector2 Gravity() const;
    void SetGravity(Vector2 acceleration);

    /// Whether colliders on these two layers (0 to 15) meet; every pair meets by default.
    /// Layers out of range are ignored (logged).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayerCollision(int layerA, int layerB) const;

    /// Calls visit with the world-space outline of every shape in the world (debug drawing).
    void ForEachShape(const std::function<void(const PhysicsShapeOutline&)>& visit) const;

    /// Builds what is waiting for the next step (colliders, shapes, masses, joints) now. The
    /// accessors that need it call it themselves.
    void Flush();
    /// Bodies in the world, the static bodies of colliders without a rigid body included.
    std::size_t BodyCount() const;

    /// One step of stepSeconds (the engine calls it once per 0.02 s physics step).
    void StepPhysics(float stepSeconds) override;
    /// Puts interpolated bodies' transforms back on their simulated poses for the coming steps.
    void BeforePhysicsSteps() override;
    /// Sets interpolated bodies' transforms to the pose `fraction` of the way from the second last
    /// step's pose to the last one's.
    void AfterPhysicsSteps(float fraction) override;

    /// Whether bodies set to Interpolate are interpolated; true by default (off: every body draws
    /// the pose of the last step, as with None).
    bool InterpolationEnabled() const;
    void SetInterpolationEnabled(bool enabled);

    /// The physics facility's own bookkeeping (used by the physics components).
    detail::WorldState& State() { return *_state; }

private:
    std::unique_ptr<detail::WorldState> _state;
};

}  // namespace platform
