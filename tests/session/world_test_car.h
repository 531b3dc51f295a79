#pragma once

#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "session/gameplay_controller.h"
#include "support/headless_engine.h"
#include "vehicle/car_controller.h"
#include "vehicle/fuel_upgrade_controller.h"

namespace rr::testing {

// A bare car for the world tests: a floating body box tagged "Car" with an untagged wheel circle
// below it (one body), and one fuel tank of 40 units. No engine, no joints.
struct WorldTestCar {
    static constexpr float kCapacity = 40.0f;

    explicit WorldTestCar(HeadlessEngine& headless, platform::Vector2 position = {}) {
        root = &headless.CreateObject("Car");
        root->GetTransform().SetPosition(position);
        body = &root->AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        root->SetTag("Car");
        hull = &root->AddComponent<platform::BoxCollider2D>();
        hull->SetSize({2.0f, 0.6f});

        wheelObject = &root->CreateChild("Wheel");
        wheelObject->GetTransform().SetLocalPosition({0.0f, -0.5f});
        wheel = &wheelObject->AddComponent<platform::CircleCollider2D>();
        wheel->SetRadius(0.35f);

        platform::GameObject& tank = root->CreateChild("Jeep_Fuel_0");
        auto& fuel = tank.AddComponent<FuelUpgradeController>();
        fuel.Capacity = kCapacity;

        CarControllerDef def;
        def.Id = "Jeep";
        def.FuelUpgrades = {&fuel};
        car = &root->AddComponent<CarController>(std::move(def));
    }

    /// Puts the car there at once (before the next physics step).
    void MoveTo(platform::Vector2 position) { root->GetTransform().SetPosition(position); }

    platform::GameObject* root = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::BoxCollider2D* hull = nullptr;
    platform::GameObject* wheelObject = nullptr;
    platform::CircleCollider2D* wheel = nullptr;
    CarController* car = nullptr;
};

// Sets the session state for one test and puts Menu back afterwards.
struct SessionStateScope {
    explicit SessionStateScope(GameplayState state) { GameplayController::State = state; }
    ~SessionStateScope() { GameplayController::State = GameplayState::Menu; }
    SessionStateScope(const SessionStateScope&) = delete;
    SessionStateScope& operator=(const SessionStateScope&) = delete;
};

}  // namespace rr::testing
