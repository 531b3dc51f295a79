#pragma once

#include <vector>

#include "app/bench/frame_probe.h"

namespace rr::bench {

// A frame of level play and how far into its run it came.
struct PlayFrame {
    const FrameSample* sample = nullptr;
    double sincePlayStart = 0.0;  ///< game seconds since the run's first frame of play
};

/// The frames of play of the samples, run by run (a run starts at a frame of play after one that
/// was not).
std::vector<PlayFrame> PlayFrames(const std::vector<FrameSample>& samples);

/// Milliseconds of the play frames at least `warmUp` game seconds into their run.
std::vector<double> SteadyMilliseconds(const std::vector<PlayFrame>& frames, double warmUp);

}  // namespace rr::bench
