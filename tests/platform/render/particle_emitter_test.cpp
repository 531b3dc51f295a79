/*
 * Checks a particle emitter's counts, motion and drawing over simulated time. Each test makes an
 * emitter through the fixture, steps the engine at 60 frames a second, and then reads particle
 * counts and positions or samples pixels of a captured frame. Stop is used throughout to end
 * emission while living particles carry on, which lets a test follow a known group without
 * newcomers disturbing the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/loop/time.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/world_renderer.h"
#include "render_test_scene.h"

namespace rr::testing {
namespace {

using platform::EmissionAxis;
using platform::ParticleEmitter;
using platform::SimulationSpace;
using platform::Vector2;
using platform::Vector3;

class Particles : public RenderScene {
protected:
    // The cap of 1000 is well above what the ordinary rates here produce, so it plays no part
    // unless a test lowers it.
    ParticleEmitter& MakeEmitter(float rate, float lifetime) {
        ParticleEmitter& emitter = Headless().CreateWith<ParticleEmitter>("Emitter");
        emitter.SetRateOverTime(rate);
        emitter.SetStartLifetime(lifetime);
        emitter.SetMaxParticles(1000);
        return emitter;
    }

    // Mean offset of the live particles from a point.
    static Vector2 MeanOffset(const ParticleEmitter& emitter, Vector2 from) {
        std::vector<Vector2> positions;
        emitter.ParticlePositions(positions);
        Vector2 sum;
        for (const Vector2& p : positions) sum += p - from;
        // With no particles the sum is returned as it is, a zero offset, which avoids dividing by
        // zero.
        return positions.empty() ? sum : sum / static_cast<float>(positions.size());
    }
};

TEST_F(Particles, EmitsRateTimesSecondsAndNothingAtTimeScaleZero) {
    ParticleEmitter& emitter = MakeEmitter(40.0f, 10.0f);
    Headless().StepSeconds(2.0f);
    // 40 per second for 2 s; the margin of one allows for a fraction of a particle still pending
    // at the frame boundary. The 10 s lifetime keeps any from dying during the test.
    EXPECT_NEAR(emitter.ParticleCount(), 80, 1);

    std::vector<Vector2> before;
    std::vector<Vector2> after;
    emitter.ParticlePositions(before);
    platform::Time::SetTimeScale(0.0f);
    Headless().StepSeconds(1.0f);
    emitter.ParticlePositions(after);
    EXPECT_EQ(after, before);  // none born, none moved

    // The time scale is static state, not part of the emitter, so it has to be restored before
    // time can pass again.
    platform::Time::SetTimeScale(1.0f);
    emitter.Stop();
    Headless().StepSeconds(1.0f);
    EXPECT_NEAR(emitter.ParticleCount(), 80, 1);
    emitter.SetEmission(true);
    // Only 20 are added: the second spent stopped is not made up for.
    Headless().StepSeconds(0.5f);
    EXPECT_NEAR(emitter.ParticleCount(), 100, 1);
}

TEST_F(Particles, ParticlesDieAfterTheirLifetimeAndStopAtTheCap) {
    ParticleEmitter& emitter = MakeEmitter(60.0f, 0.5f);
    Headless().StepSeconds(2.0f);
    EXPECT_NEAR(emitter.ParticleCount(), 30, 1);  // half a second's worth alive at a time
    emitter.SetMaxParticles(12);
    // Lowering the cap trims the 30 living particles at once, before another frame runs.
    EXPECT_EQ(emitter.ParticleCount(), 12);
    Headless().StepSeconds(1.0f);
    // A second is two lifetimes, so these are all newer particles: emission refills freed places
    // but never goes past the cap.
    EXPECT_EQ(emitter.ParticleCount(), 12);
}

TEST_F(Particles, DirectionFollowsTheFullLocalRotation) {
    struct Case {
        EmissionAxis axis;
        Vector3 euler;
        Vector2 direction;
    };
    const float c30 = std::cos(30.0f * platform::kDegreesToRadians);
    // The combined cases fix the order of rotation. For Right with (0, 180, 30), turning about z
    // first gives (0.87, 0.5) and the half turn about y then mirrors x to -0.87; the opposite
    // order would give y = -0.5. Forward points along z, so it only shows in the plane once the
    // yaw of -90 turns it sideways.
    for (const Case c : {Case{EmissionAxis::Right, {0, 0, 0}, {1, 0}}, Case{EmissionAxis::Right, {0, 180, 0}, {-1, 0}},
                         Case{EmissionAxis::Right, {0, 0, 90}, {0, 1}}, Case{EmissionAxis::Right, {0, 180, 30}, {-c30, 0.5f}},
                         Case{EmissionAxis::Up, {0, 0, 0}, {0, 1}}, Case{EmissionAxis::Up, {0, 0, 90}, {-1, 0}},
                         Case{EmissionAxis::Forward, {-30, -90, 0}, {-c30, 0.5f}},
                         Case{EmissionAxis::Forward, {-150, -90, 0}, {c30, 0.5f}}}) {
        ParticleEmitter& emitter = MakeEmitter(10.0f, 1.0f);
        emitter.SetAxis(c.axis);
        emitter.GetTransform().SetLocalEulerAngles(c.euler);
        const Vector2 d = emitter.EmissionDirection();
        EXPECT_NEAR(d.x, c.direction.x, 1e-4f) << c.euler.x << ' ' << c.euler.y << ' ' << c.euler.z;
        EXPECT_NEAR(d.y, c.direction.y, 1e-4f) << c.euler.x << ' ' << c.euler.y << ' ' << c.euler.z;
    }
}

TEST_F(Particles, TurningTheEmitterAboutItsYMirrorsTheFlight) {
    ParticleEmitter& emitter = MakeEmitter(50.0f, 5.0f);
    emitter.SetStartSpeed(2.0f);
    emitter.SetAngle(20.0f);
    emitter.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});  // up and to the right
    Headless().StepSeconds(0.5f);
    // The emitter sits at the origin, so the mean offset is the mean distance flown: an average
    // age of 0.25 s at speed 2 gives 0.5, or about (0.43, 0.25) at 30 degrees. The bounds leave
    // room for the spread.
    const Vector2 right = MeanOffset(emitter, {});
    EXPECT_GT(right.x, 0.3f);
    EXPECT_GT(right.y, 0.15f);

    // Particles already flying right would otherwise be averaged into the second measurement.
    emitter.Clear();
    emitter.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 30.0f});
    Headless().StepSeconds(0.5f);
    const Vector2 left = MeanOffset(emitter, {});
    EXPECT_NEAR(left.x, -right.x, 0.15f);
    EXPECT_NEAR(left.y, right.y, 0.15f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (const SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleEmitter& emitter = MakeEmitter(30.0f, 10.0f);
        emitter.SetStartSpeed(0.0f);
        emitter.SetSpace(space);
        Headless().StepSeconds(0.5f);
        // Stopping before the move means that every particle was born at the origin with no speed.
        // World space leaves them there, while local space carries them along to (4, 1).
        emitter.Stop();
        emitter.GetTransform().SetPosition({4.0f, 1.0f});
        Headless().StepFrames(1);
        const Vector2 mean = MeanOffset(emitter, {});
        const Vector2 expected = space == SimulationSpace::World ? Vector2{} : Vector2{4.0f, 1.0f};
        EXPECT_NEAR(mean.x, expected.x, 1e-3f) << static_cast<int>(space);
        EXPECT_NEAR(mean.y, expected.y, 1e-3f) << static_cast<int>(space);
        Headless().Engine().Destroy(emitter.GetGameObject());
        Headless().StepFrames(1);
    }
}

TEST_F(Particles, GravityPullsParticlesDown) {
    ParticleEmitter& emitter = MakeEmitter(120.0f, 10.0f);
    emitter.SetStartSpeed(0.0f);
    emitter.SetGravityModifier(1.0f);
    Headless().StepFrames(1);
    // The particles born in that single frame share one age, so their mean follows the fall of one
    // body, 4.905 in a second. The tolerance covers the error of moving in discrete steps.
    emitter.Stop();
    Headless().StepSeconds(1.0f);
    EXPECT_NEAR(MeanOffset(emitter, {}).y, -0.5f * 9.81f, 0.2f);
}

TEST_F(Particles, AllParticlesDrawInOneCall) {
    ParticleEmitter& emitter = MakeEmitter(100.0f, 1.0f);
    emitter.SetStartSpeed(3.0f);
    emitter.SetSprite(SolidSprite("puff", 32, 32, "#ffffff"));
    Headless().StepSeconds(0.3f);
    Capture();
    // About 30 are expected. Requiring plenty of them gives the single draw call and the two
    // triangles per particle a meaning.
    ASSERT_GT(emitter.ParticleCount(), 20);
    EXPECT_EQ(platform::WorldRenderer::Find()->LastDrawCalls(), 1);
    EXPECT_EQ(platform::WorldRenderer::Find()->LastTriangles(), 2 * emitter.ParticleCount());
}

TEST_F(Particles, AParticleFadesOverItsLifeAndThenGoes) {
    ParticleEmitter& emitter = MakeEmitter(60.0f, 1.0f);  // one particle in the first frame
    emitter.SetStartSpeed(0.0f);
    emitter.SetStartSize(1.0f);
    // Growth only makes the quad larger, so it still covers the sampled centre. The sprite is
    // white, so the pixel shows the start colour itself.
    emitter.SetSizeGrowth(1.0f);
    emitter.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    emitter.SetSprite(SolidSprite("puff", 32, 32, "#ffffff"));
    Headless().StepFrames(1);
    emitter.Stop();
    ASSERT_EQ(emitter.ParticleCount(), 1);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, 0.05f)) << At({0.0f, 0.0f});

    Headless().StepFrames(29);  // half its life
    Capture();
    // After 30 of its 60 frames the particle should be half transparent, an even mix of red and
    // sky.
    const platform::Color half = platform::Lerp(kSky, platform::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), half, 0.05f)) << At({0.0f, 0.0f});

    // Brings the age to about 1.05 s, just past the lifetime of 1 s.
    Headless().StepSeconds(0.55f);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    Capture();
    EXPECT_TRUE(Near(At({0.0f, 0.0f}), kSky));
}

TEST_F(Particles, ABlownUpRateEmitsNoMoreThanTheCapAndRecovers) {
    // Rate times frame time is far beyond any integer here, and converting such a float is
    // undefined in C++, so the emitter has to limit the amount first. Infinity must not linger in
    // a running total either, or later rates would have no effect.
    for (const float rate : {1e30f, std::numeric_limits<float>::infinity()}) {
        ParticleEmitter& emitter = MakeEmitter(rate, 1.0f);
        emitter.SetMaxParticles(50);
        Headless().StepFrames(2);
        EXPECT_LE(emitter.ParticleCount(), 50) << rate;
        emitter.SetRateOverTime(60.0f);
        Headless().StepSeconds(2.5f);  // the old ones die, the rate is back to normal
        // At 60 per second and a 1 s life about 60 would be alive, so the count settles at the cap
        // of 50; the margin allows for places freed but not yet refilled.
        EXPECT_NEAR(emitter.ParticleCount(), 50, 2) << rate;
        Headless().Engine().Destroy(emitter.GetGameObject());
        Headless().StepFrames(1);
    }
}

}  // namespace
}  // namespace rr::testing
