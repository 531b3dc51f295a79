#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "app/bench/bench_engine.h"
#include "app/bench/bench_groups.h"
#include "app/bench/bench_report.h"
#include "app/level_run.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "vehicle/camera_controller.h"

namespace rr::bench {

namespace {
constexpr double kFrom = 6.0;     // game seconds: up to speed
constexpr double kUntil = 11.0;   // five seconds of driving
constexpr float kViewHeight = 720.0f;  // pixels

constexpr double kWindow = 0.1;  // seconds: short enough that the car's own speed hardly changes

// Largest over smallest per-frame camera displacement, in pixels of a 1280x720 view, while the
// first car drives the first level with gas held, at this many frames per second. The ratio is
// taken within every tenth of a second (judder repeats at 10 Hz, a hill changes the speed over
// seconds) and the worst window is the figure. A frame in which the camera stood still counts
// as 1e9 (unbounded); none without a run. The whole span's smallest and largest moves are given too.
std::optional<double> Judder(float framesPerSecond, bool quick, double& smallestPixels, double& largestPixels) {
    const double from = quick ? 1.0 : kFrom;
    const double until = quick ? 1.5 : kUntil;
    BenchEngineOptions options;
    options.fixedFrameTime = 1.0f / framesPerSecond;
    options.render = false;
    options.probe = false;
    BenchEngine bench(options);
    const std::optional<BenchRun> run = FirstLevelRun();
    if (!run) return std::nullopt;
    std::optional<platform::Vector2> last;
    double smallest = 1e30;
    double largest = 0.0;
    double worst = 0.0;
    const auto windowFrames = static_cast<std::size_t>(std::lround(kWindow * framesPerSecond));
    std::deque<double> window;
    RunHeadlessLevel(bench.Engine(), run->levelId, run->carId, run->gas, static_cast<float>(until),
                     [&](double gameSeconds) {
                         const CameraController* controller = CameraController::MainCamera;
                         if (controller == nullptr) return;
                         const auto* camera = controller->GetGameObject().GetComponent<platform::Camera>();
                         const platform::Vector2 at = controller->GetTransform().Position().XY();
                         if (gameSeconds >= from && last && camera != nullptr && camera->Size() > 0.0f) {
                             const double pixels = (at - *last).Magnitude() * kViewHeight / (2.0f * camera->Size());
                             smallest = std::min(smallest, pixels);
                             largest = std::max(largest, pixels);
                             window.push_back(pixels);
                             if (window.size() > windowFrames) window.pop_front();
                             if (window.size() == windowFrames) {
                                 const auto [low, high] = std::minmax_element(window.begin(), window.end());
                                 worst = std::max(worst, *low > 0.0 ? *high / *low : 1e9);
                             }
                         }
                         last = at;
                     });
    if (largest <= 0.0) return std::nullopt;
    smallestPixels = smallest;
    largestPixels = largest;
    return worst;
}
}  // namespace

void MeasureMotionJudder(const BenchPlan& plan, BenchReport& report) {
    for (const float rate : {60.0f, 144.0f}) {
        double smallest = 0.0;
        double largest = 0.0;
        const std::optional<double> judder = Judder(rate, plan.quick, smallest, largest);
        report.Set(rate == 60.0f ? "motion_judder" : "motion_judder_144hz", judder);
        char note[160];
        std::snprintf(note, sizeof note, "motion at %.0f Hz: camera moves %.2f to %.2f px a frame over the 5 s", rate,
                      smallest, largest);
        report.AddNote(note);
    }
}

}  // namespace rr::bench
