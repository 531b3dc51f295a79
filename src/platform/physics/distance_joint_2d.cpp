/*
 * Models a rope as a Box2D distance joint: a new length goes straight into the live joint, while
 * turning on automatic measuring forces a rebuild, because only CreateJoint measures the anchors.
 */
#include "platform/physics/distance_joint_2d.h"

#include "platform/physics/detail/world_state.h"

namespace platform {

namespace {
b2DistanceJoint* AsDistance(b2Joint* joint) { return static_cast<b2DistanceJoint*>(joint); }
}  // namespace

void DistanceJoint2D::SetDistance(float distance) {
    _distance = distance;
    if (_joint == nullptr) return;
    AsDistance(_joint)->SetLength(distance);
    AsDistance(_joint)->SetMaxLength(distance);
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
    if (_autoConfigureDistance == automatic) return;
    _autoConfigureDistance = automatic;
    // Turning it off needs no rebuild: the last measured length stays in force.
    if (automatic) MarkDirty();
}

float DistanceJoint2D::CurrentDistance() const {
    // Builds a joint still waiting in the queue, which would otherwise read as 0.
    FlushWorld();
    return _joint != nullptr ? AsDistance(_joint)->GetCurrentLength() : 0.0f;
}

b2Joint* DistanceJoint2D::CreateJoint(const detail::JointFrame& frame) {
    // Replaces a length set by hand: world anchors (0,0) and (3,4) give 5.
    if (_autoConfigureDistance) _distance = b2Distance(frame.worldAnchorA, frame.worldAnchorB);
    b2DistanceJointDef def;
    def.bodyA = frame.bodyA;
    def.bodyB = frame.bodyB;
    def.collideConnected = false;
    def.localAnchorA = frame.localAnchorA;
    def.localAnchorB = frame.localAnchorB;
    // A rope: any length up to Distance, no spring.
    def.length = _distance;
    def.minLength = 0.0f;
    def.maxLength = _distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return frame.world->CreateJoint(&def);
}

}  // namespace platform
