#pragma once

#include "platform/physics/joint_2d.h"

namespace platform {

// A rope between the two anchors: they may come as close as they like but no further apart than
// Distance (no spring force). Used as the droop limit of a sprung wheel.
class DistanceJoint2D final : public Joint2D {
public:
    /// Longest allowed distance between the anchors, world units; 1 by default. Applied at once.
    float Distance() const { return _distance; }
    void SetDistance(float distance);
    /// When set, Distance is measured from the anchors' positions each time the joint is built;
    /// false by default.
    bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool automatic);

    /// Current distance between the anchors, world units (0 while not built).
    float CurrentDistance() const;

private:
    b2Joint* CreateJoint(const detail::JointFrame& frame) override;

    float _distance = 1.0f;
    bool _autoConfigureDistance = false;
};

}  // namespace platform
