#include <optional>

#include "app/bench/bench_engine.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/bench/paced_frames.h"
#include "app/level_run.h"
#include "platform/loop/engine.h"

namespace rr::bench {

namespace {
constexpr double kSeconds = 10.0;  // wall seconds on each screen
constexpr double kQuickSeconds = 0.5;
}  // namespace

void MeasureCpuLoad(const BenchPlan& plan, BenchReport& report) {
    // Frames of 1/60 s paced to the wall clock, as a 60 Hz display would show them.
    BenchEngine bench(BenchEngineOptions{});
    platform::Engine& engine = bench.Engine();
    const double seconds = plan.quick ? kQuickSeconds : kSeconds;
    if (!BootToMenu(engine)) {
        report.AddNote("cpu: the first menu did not come up");
        return;
    }
    report.Set("cpu_cores_menu", CpuCoresWhilePaced(seconds, [&] { engine.Tick(); }));

    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) return;
    // The level is driven with gas held; the clock starts with the session's first frame.
    FramePacer pacer;
    const RunReport result =
        RunHeadlessLevel(engine, run->levelId, run->carId, run->gas, static_cast<float>(seconds),
                         [&pacer](double) { pacer.EndFrame(); });
    if (result.result == "Error") report.AddNote("cpu: the level run failed: " + result.error);
    report.Set("cpu_cores_level", pacer.Cores());
}

}  // namespace rr::bench
