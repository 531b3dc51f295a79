#include "app/bench/bench_runner.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"

namespace rr {

namespace {
// RR_BENCH_ONLY=startup,hd,fullhd,physics,sim,runs,scenes,motion limits a run to some groups (for profiling one).
bool Wanted(std::string_view group) {
    const char* only = std::getenv("RR_BENCH_ONLY");
    if (only == nullptr || *only == '\0') return true;
    const std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + std::string(group) + ",") != std::string::npos;
}
}  // namespace

int RunBench(const CommandLine& options) {
    const bench::BenchPlan plan{options.benchQuick};
    bench::BenchReport report;
    // Start-up first: it times from the process start. The peak memory of a level run comes next,
    // while the process still holds little besides the game.
    if (Wanted("startup")) bench::MeasureStartUp(plan, report);
    if (Wanted("hd")) bench::MeasureHdFrames(plan, report);
    if (Wanted("fullhd")) bench::MeasureFullHdFrames(plan, report);
    if (Wanted("physics")) bench::MeasurePhysicsOverhead(plan, report);
    if (Wanted("sim")) bench::MeasureSimulationSpeed(plan, report);
    if (Wanted("runs")) bench::MeasureRepeatedRuns(plan, report);
    if (Wanted("scenes")) bench::MeasureSceneChanges(plan, report);
    if (Wanted("motion")) bench::MeasureMotionJudder(plan, report);
    if (plan.quick) report.AddNote("--bench-quick: every measurement was cut short; the figures mean nothing");

    if (options.benchJson) {
        std::printf("%s\n", report.ToJson().c_str());
        for (const std::string& note : report.Notes()) std::fprintf(stderr, "bench: %s\n", note.c_str());
    } else {
        std::printf("%s", report.ToTable().c_str());
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace rr
