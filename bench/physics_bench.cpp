// Cost of one physics step of a car on 500 m of hilly ground with 47 coin triggers, stepped
// (a) through the platform (objects, components, PhysicsWorld::StepPhysics with its transform sync
// and contact delivery) and (b) on a bare Box2D world built the same way. Prints both and their
// ratio; the platform should add at most 10 %.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/objects/component.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/wheel_joint_2d.h"
#include "platform/storage/temporary_directory.h"

namespace {

// Builds the same hilly track twice, as a bare Box2D world and as platform objects, and times one
// fixed step of each. The two scene types share the constants and the ground, start and coin
// functions below, so a changed size or position reaches both. RunSteps drives either scene
// through its step function and calls Reset after each run of steps with the clock paused.
// RatioReporter picks the fastest CPU time per step from the finished runs into two globals, which
// main reads once the benchmarks are done to print the ratio.
constexpr float kStep = 0.02f;                 // seconds
constexpr float kGroundLength = 500.0f;        // world units
constexpr int kGroundPoints = 1021;
constexpr int kCoins = 47;
constexpr float kCoinRadius = 0.4f;            // world units
constexpr float kChassisWidth = 2.0f;          // world units
constexpr float kChassisHeight = 0.6f;         // world units
constexpr float kChassisDensity = 20.0f;       // kg per square unit (24 kg)
constexpr float kWheelRadius = 0.35f;          // world units
constexpr float kWheelDensity = 20.0f;         // kg per square unit (7.7 kg)
constexpr float kWheelFriction = 0.9f;
constexpr float kAxleX = 0.7f;                 // world units either side of the centre
constexpr float kAxleY = -0.45f;               // world units below the centre
constexpr float kFrequency = 7.0f;             // hertz
constexpr float kDampingRatio = 0.5f;
// Negative turns the wheels clockwise, which rolls the car towards +x. At 22 rad/s a 0.35 wheel
// covers 7.7 units per second, or about 231 in the 30 s of a run, so the car stays well short of
// the ground's end at 500.
constexpr float kMotorSpeed = -22.0f;          // radians per second
constexpr float kMotorTorque = 15.0f;          // newton-metres
constexpr float kStartX = 5.0f;                // world units
constexpr int kStepsPerRun = 1500;             // then the car goes back to the start (30 s, ~230 m)

float GroundY(float x) {
    return 1.2f * std::sin(x * 0.045f) + 0.5f * std::sin(x * 0.17f + 1.0f) + 0.15f * std::sin(x * 0.61f);
}

// One unit above the ground puts the wheel centres 0.55 above it and their undersides 0.2 above it
// (measured below the car's centre), so the car drops onto its wheels instead of starting inside
// the ground.
float StartY() { return GroundY(kStartX) + 1.0f; }

std::vector<b2Vec2> GroundPoints() {
    std::vector<b2Vec2> points;
    // 1021 points make 1020 segments of about 0.49 units. Dividing by the number of points instead
    // would end the ground short of 500.
    const float spacing = kGroundLength / static_cast<float>(kGroundPoints - 1);
    for (int i = 0; i < kGroundPoints; ++i) {
        const float x = static_cast<float>(i) * spacing;
        points.push_back({x, GroundY(x)});
    }
    return points;
}

// Coins stand 10 units apart from x = 10 to x = 470. Their centres are 1 unit above the ground and
// their radius is 0.4, so they reach down to 0.6, low enough for the passing car to go through
// them.
b2Vec2 CoinPosition(int i) {
    const float x = 10.0f + 10.0f * static_cast<float>(i);
    return {x, GroundY(x) + 1.0f};
}

// The fastest CPU time per step seen for each benchmark (across repetitions), nanoseconds.
double g_rawNanoseconds = 0.0;
// Zero means that no run has been recorded yet, both for the minimum taken in ReportRuns and for
// the check in main.
double g_platformNanoseconds = 0.0;

// Prints as usual and keeps the per-step CPU times for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and standard
            // deviation. They are skipped, because a small deviation would otherwise win as the
            // fastest time.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double nanoseconds = run.GetAdjustedCPUTime();  // the benchmarks report in ns
            // The benchmark's name decides the slot: one containing "Raw" counts as bare Box2D,
            // anything else as the platform. A renamed or added benchmark has to keep to this.
            double& best = run.benchmark_name().find("Raw") != std::string::npos ? g_rawNanoseconds
                                                                                  : g_platformNanoseconds;
            if (best == 0.0 || nanoseconds < best) best = nanoseconds;
        }
    }
};

// ---- bare Box2D ----

class CountingListener final : public b2ContactListener {
public:
    int begins = 0;
    int ends = 0;

private:
    // Box2D calls these through the base class, so they can be private here. They give the bare
    // world a callback per contact begin and end, the counterpart of the platform's contact
    // delivery.
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

struct RawScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    CountingListener listener;
    b2Body* chassis = nullptr;
    b2Body* wheels[2] = {nullptr, nullptr};

    RawScene() {
        // The world keeps just the pointer, so the listener has to live as long as stepping goes
        // on. As a member of the same scene it does.
        world.SetContactListener(&listener);
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        std::vector<b2Vec2> points = GroundPoints();
        std::vector<b2Vec2> reversed(points.rbegin(), points.rend());  // right to left: solid side up
        b2ChainShape chain;
        // The chain needs a neighbour point beyond either end for smooth collisions there. Both
        // are found by extending the last segment in a straight line, to x of about 500.49 and
        // -0.49. The names follow the x axis, while the chain runs from right to left, so "after"
        // is passed as the point preceding the chain and "before" as the one following it.
        const b2Vec2 after = reversed.front() + (reversed.front() - reversed[1]);
        const b2Vec2 before = reversed.back() + (reversed.back() - reversed[reversed.size() - 2]);
        chain.CreateChain(reversed.data(), static_cast<int32>(reversed.size()), after, before);
        ground->CreateFixture(&chain, 0.0f);

        for (int i = 0; i < kCoins; ++i) {
            // A body definition is static by default, so coins never move. As sensors they report
            // overlaps but do not push the car.
            b2BodyDef coinDef;
            coinDef.position = CoinPosition(i);
            b2Body* coin = world.CreateBody(&coinDef);
            b2CircleShape circle;
            circle.m_radius = kCoinRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            coin->CreateFixture(&fixture);
        }

        b2BodyDef chassisDef;
        chassisDef.type = b2_dynamicBody;
        chassisDef.position.Set(kStartX, StartY());
        chassis = world.CreateBody(&chassisDef);
        b2PolygonShape box;
        // SetAsBox takes half sizes, here 1.0 by 0.3, whereas the platform's box collider below is
        // given the full size.
        box.SetAsBox(0.5f * kChassisWidth, 0.5f * kChassisHeight);
        chassis->CreateFixture(&box, kChassisDensity);

        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            b2BodyDef wheelDef;
            wheelDef.type = b2_dynamicBody;
            wheelDef.position.Set(kStartX + side * kAxleX, StartY() + kAxleY);
            wheels[i] = world.CreateBody(&wheelDef);
            b2CircleShape circle;
            circle.m_radius = kWheelRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = kWheelDensity;
            fixture.friction = kWheelFriction;
            // This also gives the wheel its mass, which the spring calculation below reads, so the
            // fixture must come before the joint.
            wheels[i]->CreateFixture(&fixture);

            b2WheelJointDef joint;
            // The anchor is the wheel's present centre and the spring axis is vertical, so both
            // bodies must already be in place. Wheel and chassis overlap by 0.2 units in height;
            // they do not collide because a joint definition leaves collisions between its two
            // bodies off by default.
            joint.Initialize(chassis, wheels[i], wheels[i]->GetPosition(), b2Vec2(0.0f, 1.0f));
            joint.enableMotor = true;
            joint.motorSpeed = kMotorSpeed;
            joint.maxMotorTorque = kMotorTorque;
            // Turns hertz and damping ratio into the stiffness and damping the joint wants, using
            // the reduced mass of the two bodies: 24 kg and 7.7 kg give about 5.8 kg, hence
            // roughly 11,300 N/m and 256 N s/m at 7 Hz and 0.5.
            b2LinearStiffness(joint.stiffness, joint.damping, kFrequency, kDampingRatio, chassis, wheels[i]);
            world.CreateJoint(&joint);
        }
    }

    void Reset() {
        chassis->SetTransform({kStartX, StartY()}, 0.0f);
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            wheels[i]->SetTransform({kStartX + side * kAxleX, StartY() + kAxleY}, 0.0f);
        }
        // SetTransform moves a body but leaves its velocity alone. Without this the next run would
        // begin at the speed the last one ended with.
        for (b2Body* body : {chassis, wheels[0], wheels[1]}) {
            body->SetLinearVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
    }
};

// ---- through the platform ----

// Counts what it hears, as the game's wheel and coin components do.
class ContactCounter final : public platform::Component {
public:
    int heard = 0;

private:
    void OnContactBegin(platform::Collider2D&) override { ++heard; }
    void OnContactEnd(platform::Collider2D&) override { ++heard; }
    void OnTriggerEnter(platform::Collider2D&) override { ++heard; }
    void OnTriggerExit(platform::Collider2D&) override { ++heard; }
};

struct PlatformScene {
    // Declared before the engine, so it is destroyed after it and the data directory outlasts the
    // engine using it.
    platform::TemporaryDirectory data{"rr-bench"};
    std::unique_ptr<platform::Engine> engine;
    platform::GameObject* car = nullptr;
    platform::GameObject* wheels[2] = {nullptr, nullptr};

    PlatformScene() {
        platform::EngineConfig config;
        config.dataDirectory = data.Path();
        config.headless = true;
        config.fixedFrameTime = kStep;
        engine = std::make_unique<platform::Engine>(config);

        platform::GameObject& ground = engine->CreateObject("Ground");
        ground.SetTag("Ground");
        std::vector<platform::Vector2> points;
        for (const b2Vec2& p : GroundPoints()) points.push_back({p.x, p.y});
        // The points go in from left to right as GroundPoints gives them; the reversal done for
        // the raw chain is not repeated here.
        ground.AddComponent<platform::EdgeCollider2D>().SetPoints(std::move(points));

        for (int i = 0; i < kCoins; ++i) {
            platform::GameObject& coin = engine->CreateObject("Coin");
            coin.GetTransform().SetPosition({CoinPosition(i).x, CoinPosition(i).y});
            auto& sensor = coin.AddComponent<platform::CircleCollider2D>();
            sensor.SetRadius(kCoinRadius);
            sensor.SetTrigger(true);
            coin.AddComponent<ContactCounter>();
        }

        car = &engine->CreateObject("Car");
        car->GetTransform().SetPosition({kStartX, StartY()});
        car->AddComponent<platform::Rigidbody2D>();
        auto& box = car->AddComponent<platform::BoxCollider2D>();
        box.SetSize({kChassisWidth, kChassisHeight});
        box.SetDensity(kChassisDensity);
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            platform::GameObject& wheel = car->CreateChild("Wheel");
            // Relative to the car, with the same offsets the raw scene adds to the start position:
            // world x of 4.3 and 5.7.
            wheel.GetTransform().SetLocalPosition({side * kAxleX, kAxleY});
            wheel.AddComponent<platform::Rigidbody2D>();
            auto& circle = wheel.AddComponent<platform::CircleCollider2D>();
            circle.SetRadius(kWheelRadius);
            circle.SetDensity(kWheelDensity);
            circle.SetMaterial({kWheelFriction, 0.0f});
            wheel.AddComponent<ContactCounter>();
            wheels[i] = &wheel;

            auto& joint = car->AddComponent<platform::WheelJoint2D>();
            // The same offset as the wheel's local position, so the joint holds the wheel at its
            // centre, as in the raw scene.
            joint.SetAnchor({side * kAxleX, kAxleY});
            joint.SetConnectedBody(wheel.GetComponent<platform::Rigidbody2D>());
            joint.SetSuspension({kDampingRatio, kFrequency, 90.0f});
            // The platform takes the motor speed in degrees, so -22 rad/s becomes about -1260.5
            // degrees per second. Handing over the radians unchanged would make this car crawl
            // while the raw one drives.
            joint.SetMotor({kMotorSpeed * 57.2957795f, kMotorTorque});
            joint.SetUseMotor(true);
        }
        platform::PhysicsWorld::Current().Flush();
    }

    void Reset() {
        // The car goes first and the wheels follow in its space. They are bodies of their own that
        // bounce on their springs and spin while driving, so their local position and rotation
        // need restoring too.
        car->GetTransform().SetPosition({kStartX, StartY()});
        car->GetTransform().SetRotation(0.0f);
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            wheels[i]->GetTransform().SetLocalPosition({side * kAxleX, kAxleY});
            wheels[i]->GetTransform().SetLocalRotation(0.0f);
        }
        for (platform::GameObject* object : {car, wheels[0], wheels[1]}) {
            auto* body = object->GetComponent<platform::Rigidbody2D>();
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
    }
};

// Both benchmarks go through this one loop, so its overhead is the same for each. The step and
// position callbacks are template parameters, which lets the compiler inline them rather than pay
// for an indirect call per step.
template <class Scene, class StepFn, class CarXFn>
void RunSteps(benchmark::State& state, Scene& scene, StepFn step, CarXFn carX) {
    long steps = 0;
    for (auto _ : state) {
        step();
        if (++steps % kStepsPerRun == 0) {
            // Moving the car back is not part of a step. Pausing has a cost of its own, but once
            // in 1500 steps it hardly shows in the average.
            state.PauseTiming();
            scene.Reset();
            state.ResumeTiming();
        }
    }
    // This is the place reached in the current run, not the total distance: after 3200 iterations
    // it shows 200 steps of driving since the last reset.
    state.counters["car_x"] = carX();  // both cars should be about as far
}

void BM_PhysicsStepRawBox2D(benchmark::State& state) {
    RawScene scene;
    // 8 velocity and 3 position iterations per step. The solver's work grows with them, so the
    // ratio is meaningful while both worlds use the same counts.
    RunSteps(
        state, scene, [&] { scene.world.Step(kStep, 8, 3); }, [&] { return scene.chassis->GetPosition().x; });
}

void BM_PhysicsStepPlatform(benchmark::State& state) {
    PlatformScene scene;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
    // Calls the physics step directly instead of ticking the engine, which keeps the rest of a
    // frame out of the figure.
    RunSteps(
        state, scene, [&] { world.StepPhysics(kStep); }, [&] { return scene.car->GetTransform().Position().x; });
}

// No time unit is set on either benchmark, and the reporter and main count on the default of
// nanoseconds. A unit given to one of them would throw the ratio off by a factor of 1000 or more.
BENCHMARK(BM_PhysicsStepRawBox2D);
BENCHMARK(BM_PhysicsStepPlatform);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A name filter on the command line can leave one side without a run. The summary is then left
    // out, which also avoids dividing by zero.
    if (g_rawNanoseconds > 0.0 && g_platformNanoseconds > 0.0) {
        std::printf("physics step (CPU): raw Box2D %.2f us, platform %.2f us, ratio %.3f (goal <= 1.10)\n",
                    g_rawNanoseconds / 1000.0, g_platformNanoseconds / 1000.0,
                    g_platformNanoseconds / g_rawNanoseconds);
    }
    return 0;
}
