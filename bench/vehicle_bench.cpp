// Cost of a car in play, measured on the first level's ground:
//  - one physics step of a Jeep at full gas on three active ground chunks with their coins (sensors):
//    the world step with its pose write-back and its contact and trigger notifications, in
//    microseconds per step;
//  - the vehicle's per-frame work (engine model, distance, fuel, camera follow, wheel dust and
//    exhaust): engine frames with the car, in which no physics step runs, less the same engine's
//    frames without it, in microseconds per frame.
// Each benchmark repeats 7 times; the closing summary line gives the medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/resources/resources.h"
#include "platform/storage/temporary_directory.h"
#include "session/gameplay_controller.h"
#include "session/level_definition.h"
#include "vehicle/camera_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/input_controller.h"

namespace {

constexpr int kActiveChunks = 3;
constexpr platform::Vector3 kStart{5.0f, 1.5f, 0.0f};  // world units
constexpr int kStepsPerLap = 400;                       // 8 s of driving, well inside three chunks

// A headless engine without media holding the Meadow's first chunks, their coins and a Jeep in play.
class DrivingScene {
public:
    explicit DrivingScene(float frameTime) {
        platform::EngineConfig config;
        config.dataDirectory = _data.Path();
        config.headless = true;
        config.fixedFrameTime = frameTime;
        _engine = std::make_unique<platform::Engine>(config);
        rr::RegisterCarTemplateLoader(_engine->GetResources());
        rr::GameplayController::State = rr::GameplayState::Play;
        rr::InputController::Horizontal = 1.0f;
        BuildGround();
        const auto recipe = _engine->GetResources().Load<platform::ObjectTemplate>("Objects/Cars/Jeep");
        if (!recipe) return;
        _car = _engine->Instantiate(*recipe).GetComponent<rr::CarController>();
        if (_car == nullptr) return;
        _car->SetPosition(kStart);
        platform::GameObject& camera = _engine->CreateObject("Main Camera");
        _car->SetCamera(&camera.AddComponent<rr::CameraController>());
        _engine->Tick();  // set-up
    }
    ~DrivingScene() {
        rr::GameplayController::State = rr::GameplayState::Menu;
        rr::InputController::Horizontal = 0.0f;
    }
    DrivingScene(const DrivingScene&) = delete;
    DrivingScene& operator=(const DrivingScene&) = delete;

    bool Ready() const { return _car != nullptr && _coins > 0; }
    platform::Engine& Engine() { return *_engine; }
    rr::CarController& Car() { return *_car; }
    int Coins() const { return _coins; }

    /// Back to the start at rest with a full tank.
    void Restart() {
        _car->GetTransform().SetPosition(kStart);
        _car->GetTransform().SetRotation(0.0f);
        _car->RestoreFuel();
    }

private:
    void BuildGround() {
        const std::unique_ptr<rr::LevelDefinition> level = rr::LevelDefinition::Load("Level_Meadow");
        if (!level) return;
        float end = 0.0f;
        for (int i = 0; i < kActiveChunks && i < static_cast<int>(level->Chunks.size()); ++i) {
            const rr::LevelChunkDefinition& chunk = level->Chunks[static_cast<std::size_t>(i)];
            platform::GameObject& ground = _engine->CreateObject("Chunk_" + std::to_string(i));
            ground.SetTag("Ground");
            ground.AddComponent<platform::EdgeCollider2D>().SetPoints(chunk.Points);
            end = chunk.Points.back().x;
        }
        for (const rr::LevelCoinDefinition& coin : level->Coins) {
            if (coin.X > end) continue;
            platform::GameObject& object = _engine->CreateObject("Coin");
            object.GetTransform().SetPosition({coin.X, coin.Y});
            auto& sensor = object.AddComponent<platform::CircleCollider2D>();
            sensor.SetRadius(0.35f);
            sensor.SetTrigger(true);
            ++_coins;
        }
    }

    platform::TemporaryDirectory _data{"rr-vehicle-bench"};
    std::unique_ptr<platform::Engine> _engine;
    rr::CarController* _car = nullptr;
    int _coins = 0;
};

// The world step alone; the car's motors keep the settings its drive law gave them in the warm-up.
void BM_CarPhysicsStep(benchmark::State& state) {
    DrivingScene scene(0.02f);
    if (!scene.Ready()) {
        state.SkipWithError("the Jeep or the Meadow ground did not load");
        return;
    }
    for (int i = 0; i < 10; ++i) scene.Engine().Tick();  // the car lands and drives off
    platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
    int steps = 0;
    for (auto _ : state) {
        world.StepPhysics(0.02f);
        if (++steps == kStepsPerLap) {
            state.PauseTiming();
            scene.Restart();
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["coins"] = scene.Coins();
    state.SetLabel("one 0.02 s step");
}

// The vehicle's frame work alone: frames so short that a physics step comes once in 2000 frames.
void BM_CarFrame(benchmark::State& state) {
    DrivingScene scene(0.00001f);
    if (!scene.Ready()) {
        state.SkipWithError("the Jeep or the Meadow ground did not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        scene.Engine().Tick();
        if (++frames == 100000) {
            scene.Car().RestoreFuel();
            frames = 0;
        }
    }
    state.SetLabel("frame without physics");
}

// The same engine without the car: the loop's own cost, taken off the frames with the car.
void BM_EmptyFrame(benchmark::State& state) {
    platform::TemporaryDirectory data("rr-vehicle-bench");
    platform::EngineConfig config;
    config.dataDirectory = data.Path();
    config.headless = true;
    config.fixedFrameTime = 0.00001f;
    platform::Engine engine(config);
    engine.Tick();
    for (auto _ : state) engine.Tick();
    state.SetLabel("engine loop alone");
}

}  // namespace

BENCHMARK(BM_CarPhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.2);
BENCHMARK(BM_CarFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.2);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.2);

namespace {

// Prints the benchmarks as usual and remembers each one's median time per iteration.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) const {
        const auto found = _medians.find(name);
        return found != _medians.end() ? found->second : 0.0;
    }

private:
    std::map<std::string, double> _medians;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("vehicle: physics step %.2f us (median), per-frame vehicle work %.2f us (median)\n",
                reporter.Median("BM_CarPhysicsStep"),
                reporter.Median("BM_CarFrame") - reporter.Median("BM_EmptyFrame"));
    return 0;
}
