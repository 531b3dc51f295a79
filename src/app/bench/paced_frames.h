#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace rr::bench {

/// Frames per second the CPU figures are paced to, as a display would.
inline constexpr int kPacedFramesPerSecond = 60;

/// CPU time of every thread of the process (the software rasteriser's included), seconds.
double ProcessCpuSeconds();

// Paces frames to 60 per second of wall time and measures the CPU they take.
class FramePacer {
public:
    /// Ends a frame: sleeps until the next 1/60 s boundary. The first call starts the clocks; a
    /// late frame paces on from now, never catching up in a burst.
    void EndFrame();
    /// CPU seconds per wall second since the first EndFrame (1.0 = one core kept busy).
    std::optional<double> Cores() const;
    /// Wall seconds since the first EndFrame.
    double WallSeconds() const;

private:
    using Clock = std::chrono::steady_clock;
    bool _started = false;
    Clock::time_point _wallStart;
    Clock::time_point _next;
    double _cpuStart = 0.0;
};

/// Runs `frame` paced to 60 per second for this many wall seconds; the CPU cores it kept busy.
std::optional<double> CpuCoresWhilePaced(double seconds, const std::function<void()>& frame);

}  // namespace rr::bench
