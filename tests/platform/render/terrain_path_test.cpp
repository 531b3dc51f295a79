/*
 * Checks that a terrain path turns its points into an edge collider on the same object, and that
 * the collider follows the path through new points, a moved transform and deactivation. The tests
 * read the collider directly, let a ball land on it under simulated physics, or look for its debug
 * outline in captured pixels.
 */
#include "platform/render/terrain_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/world_renderer.h"
#include "render_test_scene.h"

namespace rr::testing {
namespace {

using platform::EdgeCollider2D;
using platform::TerrainPath;
using platform::Vector2;

using TerrainPiece = RenderScene;

std::vector<Vector2> Slope() { return {{-10.0f, 0.0f}, {0.0f, 1.0f}, {10.0f, 0.0f}}; }

TEST_F(TerrainPiece, BecomesAChainColliderTaggedGround) {
    platform::GameObject& object = Headless().CreateObject("Chunk");
    TerrainPath& ground = object.AddComponent<TerrainPath>();
    ground.SetPoints(Slope());
    // The neighbours are points beyond either end; they reach the collider as its ghost points and
    // are not added to its own.
    ground.SetNeighbours(Vector2{-11.0f, -0.1f}, Vector2{11.0f, -0.1f});
    EXPECT_EQ(object.Tag(), "Ground");
    const auto* collider = object.GetComponent<EdgeCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Points(), Slope());
    EXPECT_EQ(collider->GhostBefore(), (Vector2{-11.0f, -0.1f}));
    EXPECT_EQ(collider->GhostAfter(), (Vector2{11.0f, -0.1f}));
    EXPECT_EQ(object.GetComponents<EdgeCollider2D>().size(), 1u);  // a new path reuses the collider
    ground.SetPoints({{-5.0f, 0.0f}, {5.0f, 0.0f}});
    EXPECT_EQ(object.GetComponents<EdgeCollider2D>().size(), 1u);
    EXPECT_EQ(collider->Points().size(), 2u);

    platform::GameObject& tagged = Headless().CreateObject("Tagged");
    // Tagged before the component is added, since the path may give its tag only to an object that
    // has none of its own.
    tagged.SetTag("Finish");
    tagged.AddComponent<TerrainPath>().SetPoints(Slope());
    EXPECT_EQ(tagged.Tag(), "Finish");
}

TEST_F(TerrainPiece, PointsThatDoNotAdvanceAreDropped) {
    TerrainPath& ground = Headless().CreateWith<TerrainPath>("Chunk");
    // x has to grow from one kept point to the next: (1, 2) stands still and (0.5, 3) goes back,
    // so both are dropped, while (2, 0) advances again.
    ground.SetPoints({{0, 0}, {1, 1}, {1, 2}, {0.5f, 3}, {2, 0}});
    EXPECT_EQ(ground.Points(), (std::vector<Vector2>{{0, 0}, {1, 1}, {2, 0}}));
}

TEST_F(TerrainPiece, ABallRestsOnItUntilTheChunkIsSwitchedOff) {
    TerrainPath& ground = Headless().CreateWith<TerrainPath>("Chunk");
    ground.SetPoints(Slope());
    ground.GetTransform().SetPosition({0.0f, -2.0f});  // the piece's pose moves its collider too
    platform::GameObject& ball = Headless().CreateObject("Ball");
    ball.GetTransform().SetPosition({0.0f, 2.0f});
    ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>().SetRadius(0.25f);
    Headless().StepSeconds(2.0f);
    // The peak at (0, -1) world; the ball sits on it or has rolled off a little way.
    const Vector2 resting = ball.GetTransform().Position().XY();
    // On the peak the ball's centre would be at -1 + 0.25 = -0.75. The lower limit leaves room for
    // rolling down a slope that falls 1 unit in 10.
    EXPECT_GT(resting.y, -1.3f);
    EXPECT_LT(resting.y, -0.6f);

    ground.GetGameObject().SetActive(false);
    Headless().StepSeconds(1.0f);
    // The ends of the chain are at y = -2, so a ball below -3 has fallen and not merely rolled
    // along the slope.
    EXPECT_LT(ball.GetTransform().Position().y, -3.0f);
}

TEST_F(TerrainPiece, PhysicsDebugDrawingOutlinesTheChain) {
    TerrainPath& ground = Headless().CreateWith<TerrainPath>("Chunk");
    ground.SetPoints({{-10.0f, 0.0f}, {10.0f, 0.0f}});
    ground.SetFillTint({0.0f, 0.0f, 0.0f, 0.0f});  // invisible, so the outline shows on the sky
    ground.SetEdgeTint({0.0f, 0.0f, 0.0f, 0.0f});
    Headless().StepFrames(2);
    auto* renderer = platform::WorldRenderer::Find();
    ASSERT_NE(renderer, nullptr);
    auto lineRow = [&] {
        Capture();
        int lit = 0;
        // x runs from -8 to 7.5 in steps of 0.5, which makes 32 samples; a result of 32 therefore
        // means the line was found at every one.
        for (float x = -8.0f; x < 8.0f; x += 0.5f) {
            bool line = false;  // a one-pixel line: look a pixel above and below too
            for (const float y : {-0.1f, -0.05f, 0.0f, 0.05f, 0.1f}) line = line || !Near(At({x, y}), kSky, 0.1f);
            lit += line ? 1 : 0;
        }
        return lit;
    };
    EXPECT_EQ(lineRow(), 0);
    // Switched on through the input event, which shows that the renderer listens to it; switching
    // off below uses the setter directly.
    platform::InputState::Current().OnDebugKey.Raise(platform::DebugKey::TogglePhysicsDebug);
    EXPECT_TRUE(renderer->PhysicsDebug());
    EXPECT_EQ(lineRow(), 32);
    renderer->SetPhysicsDebug(false);
    EXPECT_EQ(lineRow(), 0);
}

}  // namespace
}  // namespace rr::testing
