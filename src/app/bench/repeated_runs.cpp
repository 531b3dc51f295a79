#include <cstdio>
#include <optional>

#include "app/bench/bench_engine.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/bench/memory_usage.h"
#include "app/level_run.h"

namespace rr::bench {

void MeasureRepeatedRuns(const BenchPlan& plan, BenchReport& report) {
    // Ten runs of the same level one after another in one engine, drawn at 720p, as a player who
    // keeps restarting would play them; what stays resident after the first is what the runs leak.
    BenchEngineOptions options;
    options.probe = false;
    BenchEngine bench(options);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("repeated runs: the catalogue has no level or no car");
        return;
    }
    constexpr int kRuns = 10;
    const float seconds = plan.quick ? 1.0f : 12.0f;  // game seconds per run
    std::optional<double> afterFirst;
    std::optional<double> afterLast;
    for (int i = 0; i < kRuns; ++i) {
        const RunReport result = RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas, seconds);
        if (result.result == "Error") {
            report.AddNote("repeated runs: run " + std::to_string(i + 1) + " failed: " + result.error);
            return;
        }
        if (i == 0) afterFirst = ResidentMegabytes();
        afterLast = ResidentMegabytes();
    }
    if (afterFirst && afterLast) {
        report.Set("rss_growth_mb_10_runs", *afterLast - *afterFirst);
        char note[160];
        std::snprintf(note, sizeof note, "resident after run 1: %.1f MB, after run %d: %.1f MB (%.0f game s each)",
                      *afterFirst, kRuns, *afterLast, static_cast<double>(seconds));
        report.AddNote(note);
    }
}

}  // namespace rr::bench
