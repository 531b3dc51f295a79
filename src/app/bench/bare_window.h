#pragma once

#include <optional>

namespace rr::bench {

// The floor our figures are held against: a bare SDL OpenGL window in a process of its own that
// presents one cleared frame, then draws one full-screen textured quad per frame, paced to 60 fps.
struct BareWindowFigures {
    std::optional<double> firstFrameMs;  ///< its process start to the first presented frame
    std::optional<double> peakRssMb;     ///< its peak resident memory
    std::optional<double> cpuCores;      ///< CPU seconds per wall second while drawing
};

/// True in the child process the bench starts to measure the bare window.
bool IsBareWindowProbe();

/// The child's side: measures and prints its figures as one JSON line; the exit code.
int RunBareWindowProbe(bool quick);

/// The parent's side: runs the probe in a child process; none when it could not.
std::optional<BareWindowFigures> MeasureBareWindow(bool quick);

}  // namespace rr::bench
