/*
 * Measures what frames of the first level cost at 1080p and 720p while a car drives it headless.
 * Both measurements run the level on a bench engine, whose probe samples each frame, then filter
 * the samples down to play and reduce them to medians, percentiles and notes. The 1080p one also
 * draws a plain reference frame after each game frame past the warm-up, through the probe's
 * callback, and reports the ratio of the two. The 720p one repeats runs until it has enough play,
 * and adds peak memory and allocations.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "session/level_definition.h"
#include "app/bench/allocation_counter.h"
#include "app/bench/bench_engine.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/bench/frame_probe.h"
#include "app/bench/memory_usage.h"
#include "app/bench/play_frames.h"
#include "app/bench/reference_frame.h"
#include "app/bench/statistics.h"
#include "app/level_run.h"

namespace rr::bench {

namespace {
constexpr double kWarmUp = 2.0;            // game seconds of a run before its frames count as mid-run
constexpr int kReferenceSprites = 20;      // the reference frame's sprites
constexpr const char* kReferenceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kReferenceSprite = "Sprites/Pickups/coin_10";

// Gives an empty string when neither an .svg nor a .png resolves.
std::string Resolved(platform::Engine& engine, const std::string& resourcePath) {
    const auto file = engine.GetResources().Resolve(resourcePath, {".svg", ".png"});
    return file ? file->string() : std::string();
}

ReferenceAssets LevelReferenceAssets(platform::Engine& engine, const BenchRun& run) {
    ReferenceAssets assets;
    // When the level does not load, background and groundFill stay empty and the other assets are
    // still set.
    if (const auto level = LevelDefinition::Load(run.levelScene)) {
        assets.background = Resolved(engine, level->Background);
        assets.groundFill = Resolved(engine, level->GroundFill);
    }
    assets.sprite = Resolved(engine, kReferenceSprite);
    assets.font = kReferenceFont;
    return assets;
}

// RR_BENCH_FRAMES=file writes the 720p play frames as CSV, to look into slow ones.
void WriteFramesIfAsked(const std::vector<PlayFrame>& frames) {
    const char* path = std::getenv("RR_BENCH_FRAMES");
    if (path == nullptr || *path == '\0') return;
    std::ofstream out(path);
    out << "run_seconds,ms,allocations,triangles,draw_calls\n";
    for (const PlayFrame& frame : frames) {
        out << frame.sincePlayStart << ',' << frame.sample->milliseconds << ',' << frame.sample->allocations << ','
            << frame.sample->worldTriangles << ',' << frame.sample->worldDrawCalls << '\n';
    }
}

std::string Describe(const char* what, double value) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %.2f", what, value);
    return text;
}
}  // namespace

// Reports the median game frame and its ratio to the reference. The reference is drawn inside
// OnFrameEnd, after the probe has taken the game frame's time and before it restarts its clock.
void MeasureFullHdFrames(const BenchPlan& plan, BenchReport& report) {
    BenchEngineOptions options;
    options.width = 1920;
    options.height = 1080;
    BenchEngine bench(options);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("1080p frames: the catalogue has no level or no car");
        return;
    }
    const ReferenceAssets assets = LevelReferenceAssets(bench.Engine(), *run);

    // Each game frame mid-run is followed by one reference frame on its own renderer, so both see
    // the same machine load; neither is counted in the other's time.
    std::unique_ptr<ReferenceFrame> reference;
    std::vector<double> referenceMs;
    std::optional<double> playStart;
    std::vector<double> referenceTerrain;
    // The callback holds references to locals of this function, so it is cleared once the run is
    // over.
    bench.Probe()->OnFrameEnd = [&](const FrameSample& frame) {
        if (!frame.playing) {
            // Leaving play forgets the start, so each new stretch of play gets its own warm-up.
            playStart.reset();
            return;
        }
        if (!playStart) playStart = frame.gameSeconds;
        if (frame.gameSeconds - *playStart < kWarmUp) return;
        // The same triangle count as this frame's world pass, less the background's and the sprites' quads.
        const int terrainTriangles = std::max(2, frame.worldTriangles - 2 * (kReferenceSprites + 1));
        // Twenty sprites and one background take off 42 triangles: a world pass of 1042 leaves
        // 1000 for the terrain, and one of 44 or fewer gives the minimum of 2. The renderer is
        // made only when the first frame past the warm-up needs it.
        if (!reference) {
            reference = std::make_unique<ReferenceFrame>(options.width, options.height, terrainTriangles, assets);
        }
        reference->SetTerrainTriangles(terrainTriangles);
        referenceTerrain.push_back(terrainTriangles);
        referenceMs.push_back(reference->DrawTimed());
    };
    // The limit has to exceed the warm-up, or no frame would count: the quick 3 seconds leave
    // about one to measure.
    const float maxSeconds = plan.quick ? 3.0f : 24.0f;
    RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas, maxSeconds);
    bench.Probe()->OnFrameEnd = nullptr;

    const std::vector<PlayFrame> frames = PlayFrames(bench.Probe()->Samples());
    const std::vector<double> gameMs = SteadyMilliseconds(frames, kWarmUp);
    if (gameMs.empty()) {
        report.AddNote("1080p frames: the run had no frames of play");
        return;
    }
    const double median = Median(gameMs);
    report.Set("frame_ms_1080p", median);
    // These counts cover all frames of play, warm-up included, unlike the times above.
    std::vector<double> triangles;
    std::vector<double> drawCalls;
    for (const PlayFrame& frame : frames) {
        triangles.push_back(frame.sample->worldTriangles);
        drawCalls.push_back(frame.sample->worldDrawCalls);
    }
    report.AddNote("1080p renderer: " + RendererDescription(bench.Engine()) + "; world pass median " +
                   std::to_string(static_cast<int>(Median(drawCalls))) + " geometry calls, " +
                   std::to_string(static_cast<int>(Median(triangles))) + " triangles");
    // The reference is still null when no frame got past the warm-up.
    if (reference && reference->Ready() && !referenceMs.empty()) {
        const double referenceMedian = Median(referenceMs);
        // A game median of 6 ms against a reference of 4 ms gives 1.5; a zero reference median
        // sets no ratio.
        if (referenceMedian > 0.0) report.Set("frame_ratio_vs_reference", median / referenceMedian);
        report.AddNote(Describe("1080p plain-SDL reference frame, ms:", referenceMedian) + " (" +
                       reference->RendererDescription() + ", " + std::to_string(static_cast<int>(Median(referenceTerrain))) +
                       " terrain triangles, median); game frame ms: " + Describe("", median));
    } else {
        report.AddNote("1080p reference frame: could not be drawn (missing texture, font or renderer)");
    }
}

// Gathers play over several runs on one engine, because a run can end before the wanted time is
// reached. The figures come from the samples of all runs together, except the peak memory, which
// is taken after the first.
void MeasureHdFrames(const BenchPlan& plan, BenchReport& report) {
    // The peak covers this engine from its start through its first whole run.
    ResetPeakResident();
    BenchEngineOptions options;
    options.width = 1280;
    options.height = 720;
    BenchEngine bench(options);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("720p frames: the catalogue has no level or no car");
        return;
    }
    const double playWanted = plan.quick ? 2.0 : 60.0;  // game seconds of play
    const int maxRuns = plan.quick ? 1 : 6;
    std::vector<std::string> results;
    for (int i = 0; i < maxRuns; ++i) {
        // Play is counted in frames, 60 to a game second: 1500 frames are 25 seconds, so with 60
        // wanted the next run is asked for 35.05. The extra 0.05 is three frames of margin.
        const double played = static_cast<double>(PlayFrames(bench.Probe()->Samples()).size()) / 60.0;
        if (played >= playWanted) break;
        const RunReport result = RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas,
                                                  static_cast<float>(playWanted - played + 0.05));
        results.push_back(result.result);
        // The peak only grows, so reading it after a later run would take in those runs too.
        if (i == 0) report.Set("peak_rss_mb", PeakResidentMegabytes());
        // A failed run stops the repeats, but the frames gathered so far are still reported.
        if (result.result == "Error") break;
    }

    const std::vector<PlayFrame> frames = PlayFrames(bench.Probe()->Samples());
    WriteFramesIfAsked(frames);
    std::vector<double> all;
    std::vector<double> allocations;
    for (const PlayFrame& frame : frames) {
        all.push_back(frame.sample->milliseconds);
        // Allocations are kept from steady frames only, while the times in all include the start
        // of play.
        if (frame.sincePlayStart >= kWarmUp) allocations.push_back(static_cast<double>(frame.sample->allocations));
    }
    if (all.empty()) {
        report.AddNote("720p frames: the runs had no frames of play");
        return;
    }
    const std::vector<double> steady = SteadyMilliseconds(frames, kWarmUp);
    // When no frame got past the warm-up, the median falls back to all frames of play.
    const double median = Median(steady.empty() ? all : steady);
    report.Set("frame_ms_720p", median);
    const double allMedian = Median(all);
    // Both parts come from all frames of play, so slow frames at the start count here: a p99 of 9
    // ms over a median of 6 ms gives 1.5.
    if (allMedian > 0.0) report.Set("frame_p99_over_median", Percentile(all, 0.99) / allMedian);
    // With counting on but no steady frame, neither the figure nor a note is written.
    if (AllocationCountingEnabled() && !allocations.empty()) {
        report.Set("allocations_per_frame", Mean(allocations));
        char note[160];
        std::snprintf(note, sizeof note, "allocations per steady frame at 720p: mean %.2f, median %.0f, max %.0f",
                      Mean(allocations), Median(allocations), Percentile(allocations, 1.0));
        report.AddNote(note);
    } else if (!AllocationCountingEnabled()) {
        report.AddNote("allocations are not counted in this build (sanitizers keep their own allocator)");
    }
    std::string runs;
    for (const std::string& r : results) runs += (runs.empty() ? "" : ", ") + r;
    char note[240];
    // A long list of results is cut to fit the buffer, which snprintf always ends with a null.
    std::snprintf(note, sizeof note, "720p play: %zu frames in %zu run(s) (%s); p99 %.2f ms, max %.2f ms",
                  all.size(), results.size(), runs.c_str(), Percentile(all, 0.99), Percentile(all, 1.0));
    report.AddNote(note);
}

}  // namespace rr::bench
