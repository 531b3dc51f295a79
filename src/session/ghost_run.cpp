/*
 * Turns a list of evenly spaced samples into a pose for any moment by blending the two neighbours.
 */
#include "session/ghost_run.h"

#include <algorithm>
#include <cmath>

namespace rr {

float GhostRun::Duration() const {
    // Counts the gaps between samples: 41 samples last 2 seconds.
    return Samples.empty() ? 0.0f : static_cast<float>(Samples.size() - 1) * kSampleInterval;
}

GhostPose GhostRun::PoseAt(float seconds) const {
    // For 0.12 s this is 2.4, so samples 2 and 3 are mixed with t = 0.4.
    const float position = std::clamp(seconds / kSampleInterval, 0.0f, static_cast<float>(Samples.size() - 1));
    const auto index = static_cast<std::size_t>(std::floor(position));
    // Also covers a single-sample run, where no next sample exists.
    if (index + 1 >= Samples.size()) return Samples.back();
    const float t = position - static_cast<float>(index);
    const GhostPose& a = Samples[index];
    const GhostPose& b = Samples[index + 1];
    const auto mix = [t](float from, float to) { return from + (to - from) * t; };
    GhostPose pose;
    pose.Position = {mix(a.Position.x, b.Position.x), mix(a.Position.y, b.Position.y)};
    // Plain mixing works because angles are not wrapped: halfway from 350 to 370 is 360, with no
    // backward spin.
    pose.Angle = mix(a.Angle, b.Angle);
    pose.WheelAngles.resize(a.WheelAngles.size());
    for (std::size_t i = 0; i < a.WheelAngles.size() && i < b.WheelAngles.size(); ++i) {
        pose.WheelAngles[i] = mix(a.WheelAngles[i], b.WheelAngles[i]);
    }
    return pose;
}

}  // namespace rr
