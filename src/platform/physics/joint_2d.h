#pragma once

#include "platform/core/math.h"
#include "platform/objects/component.h"

class b2Joint;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
class WorldState;
struct JointFrame;
}  // namespace detail

// The base of the joints: ties the Rigidbody2D on this object (body A) to a connected body (body B).
// The joint exists while it is switched on and both bodies are simulated; it is built (before the
// next step, or at once when read) from the objects' poses at that time, and rebuilt when the
// connected body or an anchor changes and when either body is created again. Building wakes both
// bodies. Jointed bodies never collide with each other.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    /// The other body; nullptr leaves the joint unbuilt. Re-connecting releases the old body.
    Rigidbody2D* ConnectedBody() const { return _connectedBody; }
    void SetConnectedBody(Rigidbody2D* body);
    /// Anchor on body A, in this object's local space (local units); (0, 0) by default.
    Vector2 Anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    /// Anchor on the connected body, in its object's local space (local units); (0, 0) by default.
    Vector2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);

    /// The joint exists in the world.
    bool IsBuilt() const;

protected:
    Joint2D() = default;
    /// Creates the Box2D joint for this frame; nullptr when the values make no joint (logged).
    virtual b2Joint* CreateJoint(const detail::JointFrame& frame) = 0;
    /// The bodies' masses changed: recompute what depends on them (spring stiffness).
    virtual void OnMassChanged() {}
    /// The values changed so that the joint must be made again (before the next step).
    void MarkDirty();
    /// Builds anything waiting in the world now (so IsBuilt and the joint's readings are current).
    void FlushWorld() const;

    b2Joint* _joint = nullptr;

private:
    friend class detail::WorldState;

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody2D* _connectedBody = nullptr;
    Vector2 _anchor;
    Vector2 _connectedAnchor;

    PhysicsWorld* _world = nullptr;
    bool _queued = false;
};

}  // namespace platform
