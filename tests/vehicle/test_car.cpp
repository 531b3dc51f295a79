/*
 * Supplies a small car with known numbers and builds it by way of a file: the JSON is written out,
 * loaded as a recipe and instantiated in the current engine. An engine must therefore exist before
 * the car is requested, and so must the folder, because opening a stream creates no directories.
 * Each request parses the JSON anew, so an edit made for one test does not carry over to the next.
 */
#include "test_car.h"

#include <fstream>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_template_loader.h"

namespace rr::testing {

// The last suspension variant is the only one whose two axles differ (7 and 7.5 Hz, -0.65 and
// -0.66), so among the suspensions a mix-up of axles shows only there. Transmission 2 lists one
// ratio for two axles, leaving the second without an entry.
platform::Json TestCarJson() {
    return platform::Json::parse(R"({
  "Id": "TestCar",
  "Body": {"Size": [2.0, 0.6], "CollisionPolygon": [[-1, -0.3], [1, -0.3], [1, 0.3], [-1, 0.3]],
           "Mass": 100, "CenterOfMass": [0.0, -0.1], "Friction": 0.5},
  "Cap": {"Center": [0.0, 0.45], "Size": [1.2, 0.2]},
  "Driver": {"Sprite": "Sprites/Cars/Jeep/driver", "Position": [0.0, 0.3]},
  "Axles": [{"Anchor": [-0.8, -0.5], "DroopAnchor": [-0.8, 0.0], "DroopDistance": 0.7},
            {"Anchor": [0.8, -0.5], "DroopAnchor": [0.8, 0.0], "DroopDistance": 0.7}],
  "Dust": {"Sprite": "Sprites/Particles/puff", "Rate": 0},
  "Exhaust": {"Sprite": "Sprites/Particles/smoke", "Position": [-1.0, -0.2], "Rotation": 180},
  "EngineSound": "Sounds/engine_loop",
  "ReverseSpeedTreshold": 1.0,
  "FloatVolumeForEngine": true,
  "Engine": [{"MaxTorque": 100, "MaxWheelRPM": 300, "ReverseMaxWheelRPM": 60, "FuelConsumption": 2},
             {"MaxTorque": 150, "MaxWheelRPM": 400, "ReverseMaxWheelRPM": 60, "FuelConsumption": 2},
             {"MaxTorque": 200, "MaxWheelRPM": 500, "ReverseMaxWheelRPM": 60, "FuelConsumption": 2}],
  "Transmission": [{"TorqueMultiplier": 2, "TorqueDistribution": [1, 0]},
                   {"TorqueMultiplier": 1, "TorqueDistribution": [0.5, 0.5]},
                   {"TorqueMultiplier": 1, "TorqueDistribution": [1]}],
  "Suspension": [
    {"SuspensionItems": [{"DampingRatio": 0.4, "Frequency": 4, "AnchorY": -0.5}, {"DampingRatio": 0.4, "Frequency": 4, "AnchorY": -0.5}]},
    {"SuspensionItems": [{"DampingRatio": 0.5, "Frequency": 5, "AnchorY": -0.55}, {"DampingRatio": 0.5, "Frequency": 5, "AnchorY": -0.55}]},
    {"SuspensionItems": [{"DampingRatio": 0.6, "Frequency": 6, "AnchorY": -0.6}, {"DampingRatio": 0.6, "Frequency": 6, "AnchorY": -0.6}]},
    {"SuspensionItems": [{"DampingRatio": 0.7, "Frequency": 7, "AnchorY": -0.65}, {"DampingRatio": 0.7, "Frequency": 7.5, "AnchorY": -0.66}]}],
  "Wheels": [
    {"EngineTorqueMultiplier": 1.5, "WheelMass": 20, "Friction": 0.9, "Bouncinnes": 0.1,
     "Wheels": [{"Radius": 0.35, "Sprite": "Sprites/Wheels/offroad"}, {"Radius": 0.35, "Sprite": "Sprites/Wheels/offroad"}]},
    {"EngineTorqueMultiplier": 1.0, "WheelMass": 25, "Friction": 1.1, "Bouncinnes": 0.0,
     "Wheels": [{"Radius": 0.4, "Sprite": "Sprites/Wheels/monster"}, {"Radius": 0.4, "Sprite": "Sprites/Wheels/monster"}]}],
  "Breaks": [{"BreakTorque": 77}],
  "Fuel": [{"Capacity": 10}, {"Capacity": 20}]
})");
}

CarController* InstantiateTestCar(const std::filesystem::path& folder, platform::Vector3 position,
                                  const std::function<void(platform::Json&)>& edit) {
    platform::Json json = TestCarJson();
    // Calling an empty std::function throws, so the default argument has to skip the edit.
    if (edit) edit(json);
    const std::filesystem::path file = folder / "TestCar.json";
    // The temporary stream closes at the end of this statement, so its buffer is flushed before
    // the loader opens the file.
    std::ofstream(file) << platform::DumpJson(json, 2);
    const auto recipe = LoadCarTemplate(file);
    if (!recipe) return nullptr;
    platform::GameObject& root = platform::Engine::Current().Instantiate(*recipe);
    auto* car = root.GetComponent<CarController>();
    // A recipe whose root has no CarController also gives nullptr, and then no position is set.
    if (car != nullptr) car->SetPosition(position);
    return car;
}

}  // namespace rr::testing
