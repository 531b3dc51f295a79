/*
 * Measures how many seconds of game time a level run gets through per second of wall time. It
 * plays the run twice: once inside this process, where a probe times the frames for an explanatory
 * note, and once in a child process, whose whole lifetime gives the reported figure. The
 * in-process run goes first, and its failure ends the measurement before a child is started.
 */
#include <cstdio>
#include <string>
#include <optional>

#include "app/bench/bench_engine.h"
#include "app/bench/child_process.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/bench/frame_probe.h"
#include "app/bench/play_frames.h"
#include "app/level_run.h"
#include "platform/serial/json.h"
#include "platform/storage/temporary_directory.h"

namespace rr::bench {

namespace {
// Divides the game time the child reports by its wall time: 120 game seconds in 6000 ms give 20.
// No child result, a non-zero exit code or an unusable first line gives none.
std::optional<double> WholeRunSpeed(const BenchRun& run, float maxSeconds) {
    const platform::TemporaryDirectory data("ridgerunner-bench-run");
    const std::optional<ChildRun> child =
        RunSelf({"--headless", "--run-level", run.levelId, "--car", run.carId, "--input", "gas", "--max-seconds",
                 std::to_string(maxSeconds), "--data-dir", data.Path().string()},
                {});
    if (!child || child->exitCode != 0 || child->wallMilliseconds <= 0.0) return std::nullopt;
    // Only the first line of output is parsed; without a line break, find returns npos and substr
    // takes the whole output.
    const std::optional<platform::Json> line = platform::ParseJson(child->output.substr(0, child->output.find('\n')));
    if (!line || !line->is_object() || !line->contains("game_seconds") || !(*line)["game_seconds"].is_number()) {
        return std::nullopt;
    }
    return (*line)["game_seconds"].get<double>() * 1000.0 / child->wallMilliseconds;
}
}  // namespace

void MeasureSimulationSpeed(const BenchPlan& plan, BenchReport& report) {
    // A whole headless level run as --run-level plays it, with every frame's drawing left out.
    BenchEngineOptions options;
    options.render = false;
    BenchEngine bench(options);
    bench.Probe()->SetRecording(true);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("simulation speed: the catalogue has no level or no car");
        return;
    }
    const float maxSeconds = plan.quick ? 3.0f : 600.0f;
    const RunReport result = RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas, maxSeconds);
    if (result.result == "Error" || result.wall_seconds <= 0.0) {
        report.AddNote("simulation speed: the run failed: " + result.error);
        return;
    }
    // The figure is a whole run as a player's --run-level makes it, in a process of its own from
    // its start (the boot included) to its exit.
    report.Set("sim_speed_x_realtime", WholeRunSpeed(*run, maxSeconds));
    // Stays 0 when no frame of play was recorded, and the note then prints a speed of 0 instead of
    // dividing by it.
    double playWall = 0.0;  // milliseconds of the frames of play alone
    for (const PlayFrame& frame : PlayFrames(bench.Probe()->Samples())) playWall += frame.sample->milliseconds;
    char note[240];
    std::snprintf(note, sizeof note,
                  "level run without drawing: %s after %.1f game s in %.2f wall s, %llu frames; the frames of play "
                  "alone took %.2f s (%.0f x real time), the rest was start-up and loading",
                  result.result.c_str(), result.game_seconds, result.wall_seconds,
                  static_cast<unsigned long long>(result.frames), playWall / 1000.0,
                  playWall > 0.0 ? result.game_seconds * 1000.0 / playWall : 0.0);
    report.AddNote(note);
}

}  // namespace rr::bench
