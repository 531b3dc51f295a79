/*
 * Runs the chosen measurement groups one after another into a single report and prints it as JSON
 * or as a table. The same entry point also serves the child process that measures the bare window.
 * The comparison with that window comes last because it reads figures that earlier groups have
 * stored in the report.
 */
#include "app/bench/bench_runner.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/bench/bare_window.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"

namespace rr {

namespace {
// RR_BENCH_ONLY=startup,hd,fullhd,physics,sim,runs,scenes,motion,cpu,bare limits a run to some groups (for profiling one).
bool Wanted(std::string_view group) {
    const char* only = std::getenv("RR_BENCH_ONLY");
    if (only == nullptr || *only == '\0') return true;
    // Commas around both the list and the name make whole names match: with "fullhd" the search
    // for ",hd," finds nothing, although "hd" is part of it. Blanks aren't trimmed, so "hd, cpu"
    // selects only hd.
    const std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + std::string(group) + ",") != std::string::npos;
}


// The figures held against the bare window, measured in a process of its own.
void CompareWithBareWindow(const bench::BenchPlan& plan, bench::BenchReport& report) {
    // The child process is run even if the figures to compare with are absent, as with
    // RR_BENCH_ONLY=bare; the bare window's own CPU figure is then still reported.
    const std::optional<bench::BareWindowFigures> bare = bench::MeasureBareWindow(plan.quick);
    if (!bare) {
        report.AddNote("bare window: the probe process did not report");
        return;
    }
    const auto first = report.Get("first_frame_ms");
    // The check for a positive time keeps the division valid. A first frame of 90 ms against 75 ms
    // gives 1.2, within the goal of 1.3.
    if (first && bare->firstFrameMs && *bare->firstFrameMs > 0.0) {
        report.Set("first_frame_ratio_vs_bare_window", *first / *bare->firstFrameMs);
    }
    const auto peak = report.Get("peak_rss_mb");
    // A difference, not a ratio: 95 MB against 60 MB gives 35, within the goal of 40.
    if (peak && bare->peakRssMb) report.Set("peak_rss_over_bare_window_mb", *peak - *bare->peakRssMb);
    report.Set("cpu_cores_bare_window", bare->cpuCores);
    char note[160];
    std::snprintf(note, sizeof note, "bare window: first frame %.0f ms, peak resident %.1f MB, %.2f cores at 60 fps",
                  bare->firstFrameMs.value_or(0.0), bare->peakRssMb.value_or(0.0), bare->cpuCores.value_or(0.0));
    report.AddNote(note);
}
}  // namespace

int RunBench(const CommandLine& options) {
    const bench::BenchPlan plan{options.benchQuick};
    // Has to come before any measurement or output: the child is started with the bench arguments
    // too, and its parent expects nothing but the probe's JSON line.
    if (bench::IsBareWindowProbe()) return bench::RunBareWindowProbe(plan.quick);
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
    if (Wanted("cpu")) bench::MeasureCpuLoad(plan, report);
    if (Wanted("bare")) CompareWithBareWindow(plan, report);
    if (plan.quick) report.AddNote("--bench-quick: every measurement was cut short; the figures mean nothing");

    if (options.benchJson) {
        std::printf("%s\n", report.ToJson().c_str());
        // Notes go to stderr so that stdout holds just the JSON object.
        for (const std::string& note : report.Notes()) std::fprintf(stderr, "bench: %s\n", note.c_str());
    } else {
        std::printf("%s", report.ToTable().c_str());
    }
    std::fflush(stdout);
    // Missed goals and unmeasured figures don't change the exit code; they show only in the
    // report.
    return 0;
}

}  // namespace rr
