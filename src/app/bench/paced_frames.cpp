/*
 * Holds a loop to a fixed frame rate by sleeping, and divides the CPU time of the whole process by
 * the wall time passed. Both clocks start at the end of the first frame, so that frame's own work
 * is left out.
 */
#include "app/bench/paced_frames.h"

#include <ctime>
#include <thread>

namespace rr::bench {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void FramePacer::EndFrame() {
    const Clock::time_point now = Clock::now();
    if (!_started) {
        _started = true;
        _wallStart = now;
        _next = now;
        _cpuStart = ProcessCpuSeconds();
    }
    _next += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kPacedFramesPerSecond));
    // With a boundary at 33 ms, a frame ending at 40 ms does not sleep, and the next boundary
    // becomes about 57 ms.
    if (_next > now)
        std::this_thread::sleep_until(_next);
    else
        _next = now;
}

double FramePacer::WallSeconds() const {
    return _started ? std::chrono::duration<double>(Clock::now() - _wallStart).count() : 0.0;
}

std::optional<double> FramePacer::Cores() const {
    const double wall = WallSeconds();
    if (wall <= 0.0) return std::nullopt;
    // 2.5 CPU seconds over 10 wall seconds give 0.25.
    return (ProcessCpuSeconds() - _cpuStart) / wall;
}

std::optional<double> CpuCoresWhilePaced(double seconds, const std::function<void()>& frame) {
    FramePacer pacer;
    // At least one frame runs, even for zero seconds.
    do {
        frame();
        pacer.EndFrame();
    } while (pacer.WallSeconds() < seconds);
    return pacer.Cores();
}

}  // namespace rr::bench
