/*
 * Checks how polygon and box colliders turn into Box2D shapes and how they join a rigid body.
 * Areas are verified indirectly, since a body's mass is density times area, and pieces are counted
 * by walking the shapes of the current physics world. That world is reached through a static call,
 * so each test or table case starts an engine of its own and sees only its own shapes and bodies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_test_support.h"
#include "platform/log/log_capture.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"

namespace {

using namespace physics_test;
using platform::Vector2;
using rr::testing::HeadlessEngine;

// Corners run counter-clockwise from (radius, 0), evenly spaced over a full turn in radians; eight
// corners lie 45 degrees apart.
std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Sums one triangle per side, each with its tip at the centre and an area of half the squared
// radius times the sine of the angle there. For 8 corners and radius 1 that is 4 x sin 45°, about
// 2.83.
float RegularPolygonArea(int corners, float radius) {
    return 0.5f * static_cast<float>(corners) * radius * radius * std::sin(6.2831853f / static_cast<float>(corners));
}

// Every outline Box2D can take becomes convex pieces of at most 8 corners covering exactly its
// area; the mass (density 2) tells the area back.
TEST(PhysicsColliders, PolygonOutlinesBecomeConvexPiecesOfTheSameArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float area;
        int minPieces;
    };
    // The minimum piece counts follow from geometry. Twenty corners make 18 triangles and a piece
    // of 8 corners holds 6 of them, so 3 pieces are needed. The L has an inward corner at (1, 1)
    // and cannot be one convex piece. The last outline has a point on a straight edge and another
    // 0.001 away from it; both have to go for a single rectangle of area 2 to remain.
    const std::vector<Case> cases{
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, 1},
        {"octagon", RegularPolygon(8, 1.0f), RegularPolygonArea(8, 1.0f), 1},
        {"20 corners", RegularPolygon(20, 1.0f), RegularPolygonArea(20, 1.0f), 3},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f, 2},
        {"straight run and duplicate", {{0, 0}, {1, 0}, {1, 0.001f}, {2, 0}, {2, 1}, {0, 1}}, 2.0f, 1},
    };
    for (const Case& c : cases) {
        HeadlessEngine headless(CoreOnly());
        platform::GameObject& object = headless.CreateObject("Shape");
        auto& body = object.AddComponent<platform::Rigidbody2D>();
        auto& polygon = object.AddComponent<platform::PolygonCollider2D>();
        polygon.SetDensity(2.0f);
        polygon.SetPoints(c.points);
        EXPECT_TRUE(polygon.Attached()) << c.name;
        // The L shape, for example, has area 3 and so must weigh 6. Overlapping pieces would weigh
        // more, gaps less.
        EXPECT_NEAR(body.Mass(), 2.0f * c.area, 1e-3f) << c.name;
        int pieces = 0;
        platform::PhysicsWorld::Current().ForEachShape([&](const platform::PhysicsShapeOutline& outline) {
            ++pieces;
            EXPECT_EQ(outline.Kind, platform::PhysicsShapeKind::Polygon) << c.name;
            EXPECT_LE(outline.Points.size(), 8u) << c.name;
        });
        // Only a lower bound, so the way an outline is split may change without breaking the test.
        EXPECT_GE(pieces, c.minPieces) << c.name;
    }
}

TEST(PhysicsColliders, UnusableOutlinesAreRefusedWithALoggedError) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    // The bow tie's two diagonals cross at (0.5, 0.5), the flat outline encloses no area, and two
    // corners make no polygon.
    for (const Case& c : {Case{"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}}, Case{"flat", {{0, 0}, {1, 0}, {2, 0}}},
                          Case{"two corners", {{0, 0}, {1, 1}}}}) {
        HeadlessEngine headless(CoreOnly());
        platform::LogCapture log;
        platform::GameObject& object = headless.CreateObject("Broken");
        auto& polygon = object.AddComponent<platform::PolygonCollider2D>();
        polygon.SetPoints(c.points);
        // A whole frame passes before the check, so an outline that got attached late would be
        // noticed too.
        headless.StepFrames(1);
        EXPECT_FALSE(polygon.Attached()) << c.name;
        EXPECT_TRUE(log.Contains("Collider on 'Broken'", platform::LogLevel::Error)) << c.name;
    }
}

// Box2D resets mass data whenever a fixture is added: a set mass and centre of mass must survive
// colliders that arrive (or change) later.
TEST(PhysicsColliders, SetMassAndCenterOfMassSurviveLaterColliders) {
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& car = headless.CreateObject("Car");
    auto& body = car.AddComponent<platform::Rigidbody2D>();
    car.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.6f});
    body.SetMass(300.0f);
    body.SetCenterOfMass({0.1f, -0.3f});
    // A box's inertia about its middle is m(w² + h²)/12, here 300 x 4.36 / 12 = 109. The centre of
    // mass set above adds no term for its offset.
    EXPECT_NEAR(body.Inertia(), 300.0f * (2.0f * 2.0f + 0.6f * 0.6f) / 12.0f, 0.01f);  // the box's, scaled

    platform::GameObject& roof = car.CreateChild("Roof");
    roof.GetTransform().SetLocalPosition({0.0f, 0.5f});
    auto& roofBox = roof.AddComponent<platform::BoxCollider2D>();
    roofBox.SetSize({1.0f, 0.4f});
    // The roof has no rigid body of its own, so its collider joins the one on its parent.
    EXPECT_EQ(roofBox.AttachedRigidbody(), &body);
    EXPECT_FLOAT_EQ(body.Mass(), 300.0f);
    EXPECT_NEAR(body.CenterOfMass().x, 0.1f, 1e-5f);
    EXPECT_NEAR(body.CenterOfMass().y, -0.3f, 1e-5f);

    // Changing the density alters the shape's mass data again, which must not disturb the mass
    // that was set.
    roofBox.SetDensity(10.0f);
    EXPECT_FLOAT_EQ(body.Mass(), 300.0f);
    // Drops the set centre of -0.3 and goes back to the one the shapes give. The car's box is
    // centred at height 0 and the roof at 0.5, so their weighted average must lie above 0.
    body.ResetCenterOfMass();
    EXPECT_GT(body.CenterOfMass().y, 0.0f);  // the dense roof pulls the centre up
}

TEST(PhysicsColliders, ColliderWithoutARigidBodyGetsAStaticBodyOfItsOwn) {
    HeadlessEngine headless(CoreOnly());
    platform::GameObject& wall = headless.CreateObject("Wall");
    wall.GetTransform().SetPosition({3.0f, 0.0f});
    auto& box = wall.AddComponent<platform::BoxCollider2D>();
    EXPECT_TRUE(box.Attached());
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    EXPECT_EQ(platform::PhysicsWorld::Current().BodyCount(), 1u);

    // A rigid body arriving later takes the collider over.
    auto& body = wall.AddComponent<platform::Rigidbody2D>();
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    // Still one body: the static one made for the collider has gone, not stayed beside the new
    // one.
    EXPECT_EQ(platform::PhysicsWorld::Current().BodyCount(), 1u);
    headless.StepSeconds(0.5f);
    // Falling from rest at 9.8 units per second squared covers about 1.2 units in half a second,
    // just past this threshold.
    EXPECT_LT(wall.GetTransform().Position().y, -1.0f);  // dynamic now: it falls
}

}  // namespace
