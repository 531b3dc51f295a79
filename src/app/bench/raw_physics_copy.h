#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.h"

namespace platform {
class PhysicsWorld;
}

namespace rr::bench {

// The platform's physics world rebuilt on a bare Box2D world: every body (pose, velocities,
// damping, sleep state, mass), fixture (shape, material, sensor flag, filter) and joint (wheel,
// distance and revolute, with their motors, springs and limits), in creation order, with a contact
// listener that only counts. Stepping it costs what the same world costs without the platform.
class RawPhysicsCopy {
public:
    explicit RawPhysicsCopy(platform::PhysicsWorld& source);
    RawPhysicsCopy(const RawPhysicsCopy&) = delete;
    RawPhysicsCopy& operator=(const RawPhysicsCopy&) = delete;
    ~RawPhysicsCopy();

    /// One step with the platform's iteration counts.
    void Step(float seconds);

    int BodyCount() const;
    int FixtureCount() const;
    int JointCount() const;
    /// Joints of kinds the copy does not make (none in the game's worlds).
    int SkippedJoints() const;
    /// Where the index-th dynamic body (in creation order) is now; none past the last.
    std::optional<platform::Vector2> DynamicBodyPosition(int index) const;
    /// Contacts begun and ended so far (keeps the listener's work from being optimised away).
    int ContactEvents() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace rr::bench
