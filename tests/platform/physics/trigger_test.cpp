#include <gtest/gtest.h>

#include <vector>

#include "physics_test_support.h"
#include "platform/physics/box_collider_2d.h"

namespace {

using namespace physics_test;
using platform::Vector2;
using rr::testing::HeadlessEngine;

// A sensor box at the origin and a floating body passing through it from the left at 5 units/s,
// whose only collider sits on a child object ("Roof") of the body's object ("Car").
struct TriggerScene {
    HeadlessEngine headless{CoreOnly()};
    platform::GameObject& coin = headless.CreateObject("Coin");
    platform::GameObject& car = headless.CreateObject("Car");
    platform::GameObject& roof = car.CreateChild("Roof");
    ContactLog& coinLog = coin.AddComponent<ContactLog>();
    ContactLog& carLog = car.AddComponent<ContactLog>();
    ContactLog& roofLog = roof.AddComponent<ContactLog>();
    platform::Rigidbody2D* body = nullptr;

    TriggerScene() {
        auto& sensor = coin.AddComponent<platform::BoxCollider2D>();
        sensor.SetTrigger(true);
        car.GetTransform().SetPosition({-3.0f, 0.0f});
        body = &car.AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity({5.0f, 0.0f});
        roof.GetTransform().SetLocalPosition({0.0f, 0.3f});
        roof.AddComponent<platform::CircleCollider2D>().SetRadius(0.2f);
    }
};

TEST(PhysicsTrigger, EnterAndExitReachBothSidesAndTheBodysObject) {
    TriggerScene scene;
    scene.headless.StepSeconds(0.5f);  // x = -0.5: inside
    const std::vector<Heard> entered{{"TriggerEnter", "Roof"}};
    EXPECT_EQ(scene.coinLog.heard, entered);
    EXPECT_EQ(scene.roofLog.heard, (std::vector<Heard>{{"TriggerEnter", "Coin"}}));
    EXPECT_EQ(scene.carLog.heard, (std::vector<Heard>{{"TriggerEnter", "Coin"}}));

    scene.headless.StepSeconds(0.7f);  // x = 3: out again
    EXPECT_EQ(scene.coinLog.heard, (std::vector<Heard>{{"TriggerEnter", "Roof"}, {"TriggerExit", "Roof"}}));
    const std::vector<Heard> both{{"TriggerEnter", "Coin"}, {"TriggerExit", "Coin"}};
    EXPECT_EQ(scene.roofLog.heard, both);
    EXPECT_EQ(scene.carLog.heard, both);
    EXPECT_NEAR(scene.body->Velocity().x, 5.0f, 1e-4f);  // a trigger pushes nothing
    EXPECT_NEAR(scene.body->Velocity().y, 0.0f, 1e-4f);
}

TEST(PhysicsTrigger, SwitchingTheSensorOffInsideReportsTheExitOnce) {
    TriggerScene scene;
    scene.headless.StepSeconds(0.5f);
    ASSERT_EQ(scene.roofLog.Count("TriggerEnter"), 1);
    scene.coin.SetActive(false);
    scene.headless.StepSeconds(0.2f);
    EXPECT_EQ(scene.roofLog.heard, (std::vector<Heard>{{"TriggerEnter", "Coin"}, {"TriggerExit", "Coin"}}));
    EXPECT_EQ(scene.coinLog.heard, (std::vector<Heard>{{"TriggerEnter", "Roof"}}));  // switched off: deaf

    // Back on with the roof still inside: a fresh entry.
    scene.car.GetTransform().SetPosition({-0.2f, 0.0f});
    scene.coin.SetActive(true);
    scene.headless.StepFrames(1);
    EXPECT_EQ(scene.coinLog.Count("TriggerEnter"), 2);
    EXPECT_EQ(scene.roofLog.Count("TriggerEnter"), 2);
}

}  // namespace
