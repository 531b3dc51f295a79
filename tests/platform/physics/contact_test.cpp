#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics_test_support.h"

namespace {

using namespace physics_test;
using platform::Vector2;
using rr::testing::HeadlessEngine;

constexpr float kWheelRadius = 0.35f;

// Flat ground at y = 0 from x = -20 to 20, points half a metre apart, with a near-duplicate point
// (1 mm from its neighbour) that Box2D would abort on.
std::vector<Vector2> FlatGround() {
    std::vector<Vector2> points = Path(-20.0f, 20.0f, 0.5f, [](float) { return 0.0f; });
    points.insert(points.begin() + 10, {points[9].x + 0.001f, 0.0f});
    return points;
}

TEST(PhysicsContact, WheelRestsOnGroundWithOneBeginAndEndsWhenLifted) {
    // Chains come in either order; the solid side faces up both ways.
    for (const bool reversed : {false, true}) {
        HeadlessEngine headless(CoreOnly());
        std::vector<Vector2> points = FlatGround();
        if (reversed) std::reverse(points.begin(), points.end());
        MakeGround(headless, points);
        platform::GameObject& wheel = MakeBall(headless, "Wheel", {0.0f, 1.0f}, kWheelRadius);
        ContactLog& log = wheel.AddComponent<ContactLog>();

        headless.StepSeconds(2.0f);
        EXPECT_EQ(log.heard, (std::vector<Heard>{{"ContactBegin", "Ground"}})) << "reversed " << reversed;
        EXPECT_NEAR(wheel.GetTransform().Position().y, kWheelRadius, 0.01f) << "reversed " << reversed;

        wheel.GetTransform().SetPosition({0.0f, 5.0f});
        headless.StepFrames(1);
        EXPECT_EQ(log.heard, (std::vector<Heard>{{"ContactBegin", "Ground"}, {"ContactEnd", "Ground"}}))
            << "reversed " << reversed;
    }
}

TEST(PhysicsContact, RollingAcrossManyChainEdgesIsOneContact) {
    HeadlessEngine headless(CoreOnly());
    MakeGround(headless, FlatGround());
    platform::GameObject& wheel = MakeBall(headless, "Wheel", {-15.0f, kWheelRadius}, kWheelRadius);
    ContactLog& log = wheel.AddComponent<ContactLog>();
    wheel.GetComponent<platform::Rigidbody2D>()->SetVelocity({8.0f, 0.0f});

    headless.StepSeconds(2.0f);
    EXPECT_GT(wheel.GetTransform().Position().x, -5.0f);  // crossed some twenty edges
    EXPECT_EQ(log.heard, (std::vector<Heard>{{"ContactBegin", "Ground"}}));
}

// The receiver sees a contact end when the ground goes away, whether switched off or destroyed,
// and only the colliders still alive are told.
TEST(PhysicsContact, GroundSwitchedOffOrDestroyedEndsTheContact) {
    for (const bool destroy : {false, true}) {
        HeadlessEngine headless(CoreOnly());
        platform::GameObject& ground = MakeGround(headless, FlatGround());
        ContactLog& groundLog = ground.AddComponent<ContactLog>();
        platform::GameObject& wheel = MakeBall(headless, "Wheel", {0.0f, 1.0f}, kWheelRadius);
        ContactLog& log = wheel.AddComponent<ContactLog>();
        headless.StepSeconds(1.0f);
        ASSERT_EQ(log.Count("ContactBegin"), 1);
        ASSERT_EQ(groundLog.Count("ContactBegin"), 1);

        if (destroy) {
            headless.Engine().Destroy(ground);
        } else {
            ground.SetActive(false);
        }
        headless.StepFrames(1);
        EXPECT_EQ(log.heard, (std::vector<Heard>{{"ContactBegin", "Ground"}, {"ContactEnd", "Ground"}}))
            << "destroy " << destroy;
        headless.StepSeconds(1.0f);
        EXPECT_LT(wheel.GetTransform().Position().y, -2.0f) << "destroy " << destroy;  // nothing holds it now
        if (!destroy) {
            EXPECT_EQ(groundLog.Count("ContactEnd"), 0);  // switched off: hears nothing
        }
    }
}

TEST(PhysicsContact, LayersThatDoNotMeetPassThrough) {
    HeadlessEngine headless(CoreOnly());
    MakeGround(headless, FlatGround());
    platform::PhysicsWorld::Current().SetLayerCollision(0, 3, false);
    platform::GameObject& ghost = MakeBall(headless, "Ghost", {-2.0f, 1.0f}, kWheelRadius);
    ghost.SetLayer(3);
    ghost.GetComponent<platform::CircleCollider2D>()->Rebuild();
    platform::GameObject& solid = MakeBall(headless, "Solid", {2.0f, 1.0f}, kWheelRadius);
    solid.SetLayer(4);

    headless.StepSeconds(1.5f);
    EXPECT_LT(ghost.GetTransform().Position().y, -3.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, kWheelRadius, 0.01f);
    EXPECT_FALSE(platform::PhysicsWorld::Current().LayerCollision(3, 0));
    EXPECT_TRUE(platform::PhysicsWorld::Current().LayerCollision(4, 0));
}

// Contacts mix the two frictions once, when they begin: a new material must reach a touching contact.
TEST(PhysicsContact, MaterialChangedWhileTouchingAppliesAtOnce) {
    HeadlessEngine headless(CoreOnly());
    MakeGround(headless, FlatGround());
    platform::GameObject& puck = headless.CreateObject("Puck");
    puck.GetTransform().SetPosition({-10.0f, 0.25f});
    auto& body = puck.AddComponent<platform::Rigidbody2D>();
    auto& collider = puck.AddComponent<platform::CircleCollider2D>();
    collider.SetRadius(0.25f);
    body.SetAngularDamping(1000.0f);  // slides rather than rolls
    headless.StepSeconds(0.5f);
    body.SetVelocity({5.0f, 0.0f});
    collider.SetMaterial({0.0f, 0.0f});  // ice
    headless.StepSeconds(1.0f);
    EXPECT_NEAR(body.Velocity().x, 5.0f, 0.05f);
}

}  // namespace

namespace {

// A coin that picks itself up on the first touch, and (as a finish line might) unloads the
// whole level from inside the trigger notification.
class GreedyCoin final : public platform::Component {
public:
    int* touches = nullptr;
    bool unloadLevel = false;

private:
    void OnTriggerEnter(platform::Collider2D&) override {
        ++*touches;
        platform::Engine& engine = platform::Engine::Current();
        engine.Destroy(GetGameObject());
        if (unloadLevel) engine.Scenes().UnloadScene(*GetGameObject().GetScene());
    }
};

TEST(PhysicsContact, HooksThatDestroyOrUnloadDuringDeliveryTakeEffectAtTheEndOfTheFrame) {
    for (const bool unload : {false, true}) {
        HeadlessEngine headless(CoreOnly());
        int touches = 0;
        headless.Engine().Scenes().Register("Level", [&](platform::Scene& scene) {
            // A car whose body and wheel both overlap the coin in the very first step.
            platform::GameObject& car = scene.CreateObject("Car");
            car.GetTransform().SetPosition({0.0f, 1.0f});
            car.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
            car.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
            platform::GameObject& wheel = car.CreateChild("Wheel");
            wheel.GetTransform().SetLocalPosition({0.3f, -0.3f});
            wheel.AddComponent<platform::CircleCollider2D>().SetRadius(0.35f);
            platform::GameObject& coin = scene.CreateObject("Coin");
            coin.GetTransform().SetPosition({0.2f, 0.8f});
            auto& trigger = coin.AddComponent<platform::CircleCollider2D>();
            trigger.SetRadius(0.3f);
            trigger.SetTrigger(true);
            GreedyCoin& greedy = coin.AddComponent<GreedyCoin>();
            greedy.touches = &touches;
            greedy.unloadLevel = unload;
        });
        ASSERT_NE(headless.LoadScene("Level"), nullptr);
        // Under the address sanitizer, a delivery to an object a hook freed fails here.
        headless.StepFrames(1);
        EXPECT_EQ(touches, 2) << "unload " << unload;  // body and wheel, both in the same step
        EXPECT_EQ(headless.Find("Coin"), nullptr) << "unload " << unload;
        EXPECT_EQ(headless.Find("Car") == nullptr, unload) << "unload " << unload;
    }
}

}  // namespace
