/*
 * Checks the upgrade parts of a car by themselves, without building a car. The first test covers
 * list lookups, which answer 0 or null outside the list, and switching a part on and off through
 * its game object. The second takes a wheel set from inactive to active: its numbers and wheels
 * are filled in first, because activation runs the step that gives the colliders their surface.
 */
#include <gtest/gtest.h>

#include "car_test_world.h"
#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/headless_engine.h"
#include "vehicle/suspension_upgrade_controller.h"
#include "vehicle/transmission_upgrade_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {
namespace {

TEST(UpgradeComponents, LookupsBeyondTheListsGiveNothing) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    auto& transmission = headless.CreateWith<TransmissionUpgradeController>("Car_Transmission_0");
    transmission.TorqueDistribution = {0.7f, 0.3f};
    EXPECT_FLOAT_EQ(transmission.GetRatioByIndex(1), 0.3f);
    EXPECT_FLOAT_EQ(transmission.GetRatioByIndex(2), 0.0f);
    // Both ends are covered: -1 gets 0 just like index 2, one past the two ratios.
    EXPECT_FLOAT_EQ(transmission.GetRatioByIndex(-1), 0.0f);

    auto& suspension = headless.CreateWith<SuspensionUpgradeController>("Car_Suspension_0");
    EXPECT_EQ(suspension.GetSuspensionByIndex(0), nullptr);
    suspension.SuspensionItems.push_back(SuspensionItem{});
    ASSERT_NE(suspension.GetSuspensionByIndex(0), nullptr);
    EXPECT_FLOAT_EQ(suspension.GetSuspensionByIndex(0)->Frequency, 7.0f);  // the record's default
    EXPECT_EQ(suspension.GetSuspensionByIndex(1), nullptr);

    EXPECT_EQ(suspension.Id(), "Car_Suspension_0");
    suspension.Disable();
    EXPECT_FALSE(suspension.GetGameObject().ActiveSelf());
    suspension.Enable();
    EXPECT_TRUE(suspension.GetGameObject().ActiveSelf());
}

// A wheel set of three wheels: a normal one, one without a collider and one without a body.
TEST(UpgradeComponents, AWheelSetPutsItsOwnSurfaceOnTheWheelsThatHaveACollider) {
    testing::HeadlessEngine headless(testing::LogicOnly());
    platform::GameObject& set = headless.CreateObject("Car_Wheels_2");
    // Components added to an inactive object are not enabled yet, so Init waits until Friction,
    // Bouncinnes and Wheels are set; on an active object it would run with the list still empty.
    set.SetActive(false);
    auto& wheels = set.AddComponent<WheelUpgradeController>();
    wheels.Friction = 1.2f;
    wheels.Bouncinnes = 0.3f;
    platform::GameObject& normal = set.CreateChild("Normal");
    normal.AddComponent<platform::Rigidbody2D>();
    auto& normalCollider = normal.AddComponent<platform::CircleCollider2D>();
    platform::GameObject& bare = set.CreateChild("NoCollider");
    auto& bareBody = bare.AddComponent<platform::Rigidbody2D>();
    platform::GameObject& loose = set.CreateChild("NoBody");
    auto& looseCollider = loose.AddComponent<platform::CircleCollider2D>();
    looseCollider.SetMaterial({.Friction = 0.1f, .Bounciness = 0.9f});
    wheels.Wheels = {&normal, &bare, &loose};

    EXPECT_EQ(wheels.GetWheels(), (std::vector<platform::Rigidbody2D*>{normal.GetComponent<platform::Rigidbody2D>(), &bareBody}));
    // Slot 2 of Wheels holds the object without a body, and the list of bodies has only slots 0
    // and 1, so the answer is null by either count; 3 is past the end of both.
    EXPECT_EQ(wheels.GetWheelByIndex(2), nullptr);
    EXPECT_EQ(wheels.GetWheelByIndex(3), nullptr);

    set.SetActive(true);  // the first enable runs Init
    EXPECT_EQ(wheels.MaterialName(), "Car_Wheels_2_Material");
    EXPECT_FLOAT_EQ(normalCollider.Material().Friction, 1.2f);
    EXPECT_FLOAT_EQ(normalCollider.Material().Bounciness, 0.3f);
    EXPECT_FLOAT_EQ(looseCollider.Material().Friction, 1.2f);  // a collider without a body still gets it

    wheels.Friction = 0.5f;
    // The set is already active, so Init is called directly. The name stays the same because it
    // follows the object's name, not the numbers.
    wheels.Init();  // a second run makes a new surface from the current numbers
    EXPECT_FLOAT_EQ(normalCollider.Material().Friction, 0.5f);
    EXPECT_EQ(wheels.MaterialName(), "Car_Wheels_2_Material");
}

}  // namespace
}  // namespace rr
