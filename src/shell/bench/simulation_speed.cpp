/*
 * Measures how many seconds of game time the engine simulates per second of wall time, by running
 * one level headless without drawing. The ratio goes into the report as a figure, with a note on
 * the run behind it; a missing level or a failed run leaves only a note.
 */
#include <cstdio>
#include <optional>

#include "shell/bench/bench_engine.h"
#include "shell/bench/bench_groups.h"
#include "shell/bench/bench_report.h"
#include "shell/level_run.h"

namespace rr::bench {

void MeasureSimulationSpeed(const BenchPlan& plan, BenchReport& report) {
    // A whole headless level run as --run-level plays it, with every frame's drawing left out.
    BenchEngineOptions options;
    options.render = false;
    options.probe = false;
    BenchEngine bench(options);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("simulation speed: the catalogue has no level or no car");
        return;
    }
    const float maxSeconds = plan.quick ? 3.0f : 600.0f;
    const RunReport result = RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas, maxSeconds);
    // A wall time of zero is rejected with the errors because it is the divisor below. For
    // example, 60 game seconds in 2 wall seconds give 30.
    if (result.result == "Error" || result.wall_seconds <= 0.0) {
        report.AddNote("simulation speed: the run failed: " + result.error);
        return;
    }
    report.Set("sim_speed_x_realtime", result.game_seconds / result.wall_seconds);
    char note[200];
    std::snprintf(note, sizeof note, "level run without drawing: %s after %.1f game s in %.2f wall s, %llu frames",
                  result.result.c_str(), result.game_seconds, result.wall_seconds,
                  static_cast<unsigned long long>(result.frames));
    report.AddNote(note);
}

}  // namespace rr::bench
