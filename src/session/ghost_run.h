#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rr {

// Where the car was at one moment of a run: its body and each wheel.
struct GhostPose {
    platform::Vector2 Position;       ///< the body's origin, world units
    float Angle = 0.0f;               ///< the body's rotation, degrees, not wrapped
    std::vector<float> WheelAngles;   ///< each wheel's rotation, degrees, not wrapped
};

// A recorded run of one car on one level: poses sampled at a fixed rate from the start.
struct GhostRun {
    static constexpr float kSampleInterval = 0.05f;  ///< seconds between samples (20 Hz)

    std::string LevelId;
    std::string CarId;
    int Distance = 0;                 ///< metres the run reached
    int WheelCount = 0;               ///< wheel angles in every pose
    std::vector<GhostPose> Samples;   ///< at 0, kSampleInterval, 2 × kSampleInterval, … seconds

    /// Seconds the recording lasts.
    float Duration() const;
    /// The pose at `seconds` since the start, interpolated between samples; the last one after the
    /// end, the first one before the start. Needs at least one sample.
    GhostPose PoseAt(float seconds) const;
};

}  // namespace rr
