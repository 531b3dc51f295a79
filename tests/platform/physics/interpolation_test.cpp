/*
 * Checks that a moving body is drawn smoothly when frames and physics steps run at different
 * rates. Glider builds the body in a 60 Hz engine, the tests step frames one at a time, and they
 * read the drawn pose from the transform but the simulated pose from the body itself. The expected
 * numbers follow from 6 units per second: 0.1 per frame, 0.12 per physics step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics_test_support.h"

namespace {

using namespace physics_test;
using platform::RigidbodyInterpolation2D;
using platform::Vector2;
using rr::testing::HeadlessEngine;

// Replaces CoreOnly's one step per frame: six frames last 0.1 s and hold five steps of 0.02 s, so
// one frame in six passes without a step.
rr::testing::HeadlessOptions SixtyHertz() {
    rr::testing::HeadlessOptions options = CoreOnly();
    options.frameTime = 1.0f / 60.0f;  // against 50 steps a second
    return options;
}

// A floating ball moving right at 6 units per second, spinning.
platform::Rigidbody2D& Glider(HeadlessEngine& headless, RigidbodyInterpolation2D interpolation) {
    platform::GameObject& ball = MakeBall(headless, "Glider", {0.0f, 0.0f}, 0.3f);
    auto& body = *ball.GetComponent<platform::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetInterpolation(interpolation);
    headless.StepFrames(1);
    body.SetVelocity({6.0f, 0.0f});
    body.SetAngularVelocity(400.0f);
    return body;
}

TEST(PhysicsInterpolation, ABodyAtConstantVelocityIsDrawnFurtherOnEveryFrameInEvenIncrements) {
    HeadlessEngine headless(SixtyHertz());
    platform::Rigidbody2D& body = Glider(headless, RigidbodyInterpolation2D::Interpolate);
    std::vector<float> drawn;
    for (int frame = 0; frame < 120; ++frame) {
        headless.StepFrames(1);
        drawn.push_back(body.GetTransform().Position().x);
    }
    float smallest = 1e9f;
    float largest = 0.0f;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const float increment = drawn[i] - drawn[i - 1];
        ASSERT_GT(increment, 0.0f) << "frame " << i;
        smallest = std::min(smallest, increment);
        largest = std::max(largest, increment);
    }
    // Unblended steps would show increments of 0 or 0.12, failing the check for motion on every
    // frame as well as this ratio.
    EXPECT_LT(largest / smallest, 1.15f);
    EXPECT_NEAR(smallest, 6.0f / 60.0f, 0.01f);
}

TEST(PhysicsInterpolation, WithoutItOneFrameInSixShowsNoMotion) {
    HeadlessEngine headless(SixtyHertz());
    platform::Rigidbody2D& body = Glider(headless, RigidbodyInterpolation2D::None);
    int still = 0;
    float last = body.GetTransform().Position().x;
    for (int frame = 0; frame < 60; ++frame) {
        headless.StepFrames(1);
        const float x = body.GetTransform().Position().x;
        // Exact comparison is intended: a frame without a step leaves x untouched.
        if (x == last) ++still;
        last = x;
    }
    EXPECT_EQ(still, 10);
}

// The simulated poses of a glider over 30 frames, and the drawn ones after a teleport.
std::vector<Vector2> SimulatedPath(RigidbodyInterpolation2D interpolation) {
    HeadlessEngine headless(SixtyHertz());
    platform::Rigidbody2D& body = Glider(headless, interpolation);
    std::vector<Vector2> path;
    for (int frame = 0; frame < 30; ++frame) {
        headless.StepFrames(1);
        path.push_back(body.Position());
    }
    return path;
}

TEST(PhysicsInterpolation, TheSimulationIsUnchanged) {
    EXPECT_EQ(SimulatedPath(RigidbodyInterpolation2D::Interpolate), SimulatedPath(RigidbodyInterpolation2D::None));
}

TEST(PhysicsInterpolation, ATeleportStartsTheBlendAfreshInsteadOfSliding) {
    HeadlessEngine headless(SixtyHertz());
    platform::Rigidbody2D& body = Glider(headless, RigidbodyInterpolation2D::Interpolate);
    // Counting the frame inside Glider, this makes 8 frames or 0.133 s, not a whole number of
    // steps, so the teleport lands partway between two.
    headless.StepFrames(7);
    body.GetTransform().SetPosition({100.0f, 0.0f});
    for (int frame = 0; frame < 6; ++frame) {
        const float before = body.GetTransform().Position().x;
        headless.StepFrames(1);
        const float drawn = body.GetTransform().Position().x;
        // A blend still starting from the old pose near 0.7 would draw the ball somewhere between
        // 0.7 and 100.
        EXPECT_GE(drawn, 100.0f) << "frame " << frame;
        EXPECT_LE(drawn - before, 6.0f / 60.0f * 1.5f) << "frame " << frame;
    }
}

}  // namespace
