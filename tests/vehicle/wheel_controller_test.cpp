#include <gtest/gtest.h>

#include <cmath>

#include "car_test_world.h"
#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/particle_emitter.h"
#include "support/headless_engine.h"
#include "vehicle/wheel_controller.h"

namespace rr {
namespace {

// One wheel of radius 0.5 resting on flat ground tagged "Ground", with a dust emitter of its own;
// one 0.02 s physics step per frame.
class WheelContact : public ::testing::Test {
protected:
    static testing::HeadlessOptions Options() {
        testing::HeadlessOptions options = testing::LogicOnly();
        options.frameTime = 0.02f;
        return options;
    }

    void SetUp() override {
        _ground = &testing::BuildFlatGround(-20.0f, 20.0f);
        platform::GameObject& wheel = _headless.CreateObject("Wheel");
        wheel.GetTransform().SetPosition({0.0f, 0.5f});
        _body = &wheel.AddComponent<platform::Rigidbody2D>();
        wheel.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
        _wheel = &wheel.AddComponent<WheelController>();
        _dust = &_headless.CreateObject("Dust").AddComponent<platform::ParticleEmitter>();
        _dust->SetAxis(platform::EmissionAxis::Forward);
        _wheel->SetParticleSystem(_dust);
        _headless.StepFrames(10);
    }

    // Sets the spin and travel the next step reads, then runs that step and its frame.
    void StepWith(float degreesPerSecond, platform::Vector2 velocity) {
        _body->SetAngularVelocity(degreesPerSecond);
        _body->SetVelocity(velocity);
        _headless.StepFrames(1);
    }

    testing::HeadlessEngine _headless{Options()};
    platform::GameObject* _ground = nullptr;
    platform::Rigidbody2D* _body = nullptr;
    WheelController* _wheel = nullptr;
    platform::ParticleEmitter* _dust = nullptr;
};

TEST_F(WheelContact, TouchingGroundTracksTheStartAndEndOfGroundContacts) {
    EXPECT_FALSE(_wheel->IsInTheAir());
    _body->GetTransform().SetPosition({0.0f, 5.0f});
    _headless.StepFrames(1);
    EXPECT_TRUE(_wheel->IsInTheAir());

    // Untagged colliders are not ground.
    platform::GameObject& rock = _headless.CreateObject("Rock");
    rock.AddComponent<platform::EdgeCollider2D>().SetPoints({{-2.0f, 4.0f}, {2.0f, 4.0f}});
    _headless.StepFrames(40);
    EXPECT_TRUE(_wheel->IsInTheAir());
}

TEST_F(WheelContact, LeavingOneGroundClearsTheFlagWhileStillOnAnother) {
    platform::GameObject& second = testing::BuildFlatGround(-20.0f, 20.0f, 0.0f);
    _headless.StepFrames(2);
    _ground->SetActive(false);
    _headless.StepFrames(1);
    EXPECT_TRUE(_wheel->IsInTheAir());  // a single flag: the other piece does not count
    (void)second;
}

TEST_F(WheelContact, DustFollowsWheelspinOnTheGround) {
    struct Case { float spin; platform::Vector2 velocity; bool dust; float delta; };
    const Case cases[] = {
        {-720.0f, {0.0f, 0.0f}, true, 6.28f},     // forward wheelspin on the spot
        {720.0f, {0.0f, 0.0f}, true, 6.28f},      // backward wheelspin
        {-180.0f, {0.0f, 0.0f}, true, 1.57f},     // slow spin: the dust still flies at 2 units per second
        {-360.0f, {3.14f, 0.0f}, false, 0.0f},    // rolling freely: rim speed equals travel
        {0.0f, {2.0f, 0.0f}, false, -2.0f},       // locked and sliding
        {-20.0f, {0.16f, 0.0f}, false, 0.0144f},  // below the threshold of 0.02
    };
    for (const Case& c : cases) {
        StepWith(c.spin, c.velocity);
        EXPECT_NEAR(_wheel->Delta(), c.delta, 1e-3f) << c.spin;
        EXPECT_EQ(_dust->IsEmitting(), c.dust) << c.spin;
        if (c.dust) {
            EXPECT_NEAR(_dust->RateOverTime(), c.delta * 30.0f, 1e-2f) << c.spin;
            EXPECT_NEAR(_dust->StartSpeed(), std::max(2.0f, c.delta), 1e-3f) << c.spin;
        }
        _body->SetAngularVelocity(0.0f);
        _body->SetVelocity({});
        _headless.StepFrames(5);
    }
}

TEST_F(WheelContact, DustLeavesTheContactPointAwayFromTheSpin) {
    StepWith(-720.0f, {});  // clockwise: forward spin throws the dust back and up
    platform::Vector2 direction = _dust->EmissionDirection();
    EXPECT_NEAR(direction.x, -std::cos(30.0f * platform::kDegreesToRadians), 1e-3f);
    EXPECT_NEAR(direction.y, 0.5f, 1e-3f);
    const platform::Vector3 at = _dust->GetTransform().Position();
    EXPECT_NEAR(at.x, _body->Position().x, 1e-4f);
    EXPECT_NEAR(at.y, _body->Position().y - 0.5f, 1e-4f);

    StepWith(720.0f, {});  // counter-clockwise: forwards and up
    direction = _dust->EmissionDirection();
    EXPECT_NEAR(direction.x, std::cos(30.0f * platform::kDegreesToRadians), 1e-3f);
    EXPECT_NEAR(direction.y, 0.5f, 1e-3f);
}

TEST_F(WheelContact, AWheelSpinningInTheAirThrowsNoDust) {
    StepWith(-720.0f, {});
    ASSERT_TRUE(_dust->IsEmitting());
    _body->GetTransform().SetPosition({0.0f, 5.0f});
    StepWith(-720.0f, {});  // the contact ends after this step
    ASSERT_TRUE(_wheel->IsInTheAir());
    StepWith(-2000.0f, {});
    EXPECT_FALSE(_dust->IsEmitting());
    EXPECT_NEAR(_wheel->Delta(), 6.28f, 1e-3f);  // the last value on the ground is kept
}

}  // namespace
}  // namespace rr
