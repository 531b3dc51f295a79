/*
 * Compares the cost of a physics step in the level's world with the same step in a bare Box2D
 * copy. The level runs headless, and the probe's callback starts a round of timed steps whenever
 * enough play has passed. Each round makes a new copy and steps both worlds in turn, adding to two
 * lists of times. After the run, the ratio of their medians is reported.
 */
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/physics/physics_world.h"
#include "app/bench/bench_engine.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/bench/frame_probe.h"
#include "app/bench/raw_physics_copy.h"
#include "app/bench/statistics.h"
#include "app/level_run.h"

namespace rr::bench {

namespace {
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;  // seconds, the engine's physics step

double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Rounds of alternate steps of the level's world and of its bare copy, taken while the run goes on.
struct Comparison {
    int rounds = 0;
    int stepsPerRound = 0;
    double firstRoundAt = 2.0;  // game seconds of play before the first round
    double roundEvery = 1.5;    // game seconds of play between rounds
    // Set at the first frame of play and kept from then on, even if play pauses.
    std::optional<double> playStart;
    std::vector<double> platformSteps;  // microseconds
    std::vector<double> rawSteps;       // microseconds
    // Bodies and joints are those of the latest round.
    int bodies = 0;
    int joints = 0;
    int roundsDone = 0;

    // Steps the run's real world, so the level moves on by these steps too: 120 of 0.02 s are 2.4
    // s of motion.
    void Round() {
        platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
        RawPhysicsCopy copy(world);
        bodies = copy.BodyCount();
        joints = copy.JointCount();
        // Taking turns step by step exposes both worlds to much the same machine load.
        for (int i = 0; i < stepsPerRound; ++i) {
            const Clock::time_point a = Clock::now();
            world.StepPhysics(kStep);
            const Clock::time_point b = Clock::now();
            copy.Step(kStep);
            const Clock::time_point c = Clock::now();
            // The skip drops both times, so the lists stay equal in length: a round of 120 steps
            // adds 118 to each, a quick one of 12 adds 10.
            if (i < 2) continue;  // the copy finds its contacts in its first steps
            platformSteps.push_back(Microseconds(a, b));
            rawSteps.push_back(Microseconds(b, c));
        }
        ++roundsDone;
    }

    void OnFrame(const FrameSample& frame) {
        if (!frame.playing || roundsDone >= rounds) return;
        if (!playStart) playStart = frame.gameSeconds;
        // With the defaults, rounds fall due at 2.0, 3.5, 5.0 seconds of play and so on, the
        // eighth at 12.5. At most one round runs per frame.
        if (frame.gameSeconds - *playStart >= firstRoundAt + roundEvery * roundsDone) Round();
    }
};
}  // namespace

void MeasurePhysicsOverhead(const BenchPlan& plan, BenchReport& report) {
    BenchEngineOptions options;
    options.render = false;  // the worlds are the same either way
    BenchEngine bench(options);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) {
        report.AddNote("physics overhead: the catalogue has no level or no car");
        return;
    }
    Comparison comparison;
    comparison.rounds = plan.quick ? 1 : 8;
    comparison.stepsPerRound = plan.quick ? 12 : 120;
    if (plan.quick) comparison.firstRoundAt = 0.5;
    // The callback still gets each sample; they are just not stored.
    bench.Probe()->SetRecording(false);
    bench.Probe()->OnFrameEnd = [&comparison](const FrameSample& frame) { comparison.OnFrame(frame); };
    // Leaves room after the last round: 2.0 + 1.5 * 8 + 1.0 is 15 seconds, and a quick run gets 3.
    const double maxSeconds = comparison.firstRoundAt + comparison.roundEvery * comparison.rounds + 1.0;
    const RunReport result =
        RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas, static_cast<float>(maxSeconds));
    bench.Probe()->OnFrameEnd = nullptr;
    // A run that ends before the first round has no times, so only a note is written.
    if (comparison.rawSteps.empty()) {
        report.AddNote("physics overhead: the run ended (" + result.result + ") before a comparison");
        return;
    }
    const double platformMedian = Median(comparison.platformSteps);
    const double rawMedian = Median(comparison.rawSteps);
    if (rawMedian > 0.0) report.Set("physics_overhead_ratio", platformMedian / rawMedian);
    char note[200];
    std::snprintf(note, sizeof note,
                  "physics step on %s: platform %.1f us, raw Box2D %.1f us (medians of %zu steps; %d bodies, %d joints)",
                  run->levelId.c_str(), platformMedian, rawMedian, comparison.rawSteps.size(), comparison.bodies,
                  comparison.joints);
    report.AddNote(note);
}

}  // namespace rr::bench
