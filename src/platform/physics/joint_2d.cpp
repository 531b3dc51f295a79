/*
 * Ties a joint component's life to its Box2D joint: enabling queues a build, disabling destroys
 * the joint, and changed settings do both in turn, with the build left to a later flush.
 */
#include "platform/physics/joint_2d.h"

#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace platform {

Joint2D::~Joint2D() {
    if (_world != nullptr) _world->State().ForgetJoint(*this);
}

void Joint2D::OnEnable() {
    // Registers on the first enable only; _world survives OnDisable, so later enables just queue.
    if (_world == nullptr) {
        _world = &PhysicsWorld::Current();
        _world->State().Register(*this);
    }
    _world->State().QueueJoint(*this);
}

void Joint2D::OnDisable() {
    if (_world != nullptr) _world->State().DestroyJoint(*this);
}

void Joint2D::MarkDirty() {
    // Never enabled yet: the new values simply wait for OnEnable to queue the first build.
    if (_world == nullptr) return;
    _world->State().DestroyJoint(*this);
    if (ComponentHooks::Live(*this)) _world->State().QueueJoint(*this);
}

void Joint2D::FlushWorld() const {
    if (_world != nullptr) _world->Flush();
}

bool Joint2D::IsBuilt() const {
    FlushWorld();
    return _joint != nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    if (_connectedBody == body) return;
    _connectedBody = body;
    MarkDirty();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    if (_anchor == anchor) return;
    _anchor = anchor;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    if (_connectedAnchor == anchor) return;
    _connectedAnchor = anchor;
    MarkDirty();
}

}  // namespace platform
