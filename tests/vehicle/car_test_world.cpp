/*
 * Supplies the surroundings of the car tests: Meadow or flat ground, a stored inventory, a car
 * built from its template and a follow camera. The ground and car builders work on
 * Engine::Current(), so a HeadlessEngine has to exist before they are called. Owned upgrades are
 * stored before the car's first frame, because that is when it picks its parts. DriveScope holds
 * the game state and pedal input for the length of a test.
 */
#include "car_test_world.h"

#include <memory>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/terrain_path.h"
#include "platform/resources/resources.h"
#include "platform/storage/settings_store.h"
#include "progression/inventory.h"
#include "progression/inventory_json.h"
#include "progression/inventory_service.h"
#include "session/gameplay_controller.h"
#include "session/level_definition.h"
#include "vehicle/camera_controller.h"
#include "vehicle/car_controller.h"
#include "vehicle/car_template_loader.h"
#include "vehicle/input_controller.h"

namespace rr::testing {

// State and input are statics shared by all tests in the process, so they are set here whatever
// the previous test left.
DriveScope::DriveScope(GameplayState state) {
    GameplayController::State = state;
    InputController::Horizontal = 0.0f;
    InputController::Vertical = 0.0f;
}

// Goes back to Menu and no input, not to the values found at construction, so an inner scope would
// also reset an outer one.
DriveScope::~DriveScope() {
    GameplayController::State = GameplayState::Menu;
    InputController::Horizontal = 0.0f;
    InputController::Vertical = 0.0f;
}

std::vector<platform::GameObject*> BuildMeadowGround(int chunkCount, bool pictures) {
    std::vector<platform::GameObject*> chunks;
    const std::unique_ptr<LevelDefinition> level = LevelDefinition::Load("Level_Meadow");
    if (!level) return chunks;
    // Asking for more chunks than the level has gives all of them.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(chunkCount), level->Chunks.size());
    for (std::size_t i = 0; i < count; ++i) {
        const LevelChunkDefinition& chunk = level->Chunks[i];
        const platform::Vector2 origin{chunk.X, 0.0f};
        std::vector<platform::Vector2> points;
        // Level points are in world coordinates while the object stands at chunk.X, so they are
        // stored relative to it: x = 25 in a chunk at 20 becomes 5.
        for (const platform::Vector2& p : chunk.Points) points.push_back(p - origin);
        std::optional<platform::Vector2> before;
        std::optional<platform::Vector2> after;
        if (i > 0 && level->Chunks[i - 1].Points.size() >= 2) {
            const auto& previous = level->Chunks[i - 1].Points;
            // The second-last point is taken because the last one lies at the seam. Ghost vertices
            // tell the collider how the ground goes on, so a wheel does not catch on the joint.
            before = previous[previous.size() - 2] - origin;
        }
        // Compares with the whole level and not with count, so the last chunk built still knows
        // its neighbour.
        if (i + 1 < level->Chunks.size() && level->Chunks[i + 1].Points.size() >= 2) {
            after = level->Chunks[i + 1].Points[1] - origin;
        }
        platform::GameObject& object = platform::Engine::Current().CreateObject("Chunk_" + std::to_string(i));
        object.SetTag("Ground");
        object.GetTransform().SetPosition(origin);
        if (pictures) {
            auto& path = object.AddComponent<platform::TerrainPath>();
            path.SetPoints(points);
            path.SetNeighbours(before, after);
            path.SetBottomY(level->BottomY);
            path.SetFillSprite(platform::Sprite::Load(level->GroundFill));
            path.SetFillTileSize(2.56f);
            path.SetFillTint(level->GroundColor);
            path.SetEdgeSprite(platform::Sprite::Load(level->GroundEdge));
            path.SetEdgeHeight(level->EdgeHeight);
            path.SetEdgeTint(level->EdgeColor);
        } else {
            // The plain collider gets the same points and neighbours as the drawn path, but loads
            // no sprites.
            auto& edge = object.AddComponent<platform::EdgeCollider2D>();
            edge.SetPoints(points);
            edge.SetGhostVertices(before, after);
        }
        chunks.push_back(&object);
    }
    return chunks;
}

platform::GameObject& BuildFlatGround(float x0, float x1, float y) {
    platform::GameObject& object = platform::Engine::Current().CreateObject("Flat");
    object.SetTag("Ground");
    object.AddComponent<platform::EdgeCollider2D>().SetPoints({{x0, y}, {x1, y}});
    return object;
}

void StoreOwnedUpgrades(HeadlessEngine& headless, const std::string& carId, const std::vector<std::string>& upgradeIds) {
    Inventory inventory;
    CarConfig car;
    car.Id = carId;
    car.State = CarState::Opened;
    for (const std::string& id : upgradeIds) {
        const auto owned = UpgradeConfig(id, UpgradeState::Opened);
        // The kind is found inside the id: TestCar_Wheels_1 goes to WheelsConfigs. An id that
        // contains none of the six kinds is dropped without a message.
        if (id.find("_Engine_") != std::string::npos) car.EngineConfigs.push_back(owned);
        if (id.find("_Transmission_") != std::string::npos) car.TransmissionConfigs.push_back(owned);
        if (id.find("_Suspension_") != std::string::npos) car.SuspensionConfigs.push_back(owned);
        if (id.find("_Wheels_") != std::string::npos) car.WheelsConfigs.push_back(owned);
        if (id.find("_Breaks_") != std::string::npos) car.BreaksConfigs.push_back(owned);
        if (id.find("_Fuel_") != std::string::npos) car.FuelConfigs.push_back(owned);
    }
    inventory.CarConfigs.push_back(car);
    // Replaces the whole stored inventory, so a second call for another car would drop the first.
    headless.Engine().Settings().SetString(InventoryService::kInventoryKey, InventoryJson::Write(inventory));
}

CarController* InstantiateCar(const std::string& carId, platform::Vector3 position) {
    platform::Engine& engine = platform::Engine::Current();
    RegisterCarTemplateLoader(engine.GetResources());
    const auto recipe = engine.GetResources().Load<platform::ObjectTemplate>("Objects/Cars/" + carId);
    if (!recipe) return nullptr;
    platform::GameObject& root = engine.Instantiate(*recipe);
    auto* car = root.GetComponent<CarController>();
    // SetPosition() also moves the origin that distance is counted from, so the car starts at 0
    // metres wherever it is placed.
    if (car != nullptr) car->SetPosition(position);
    return car;
}

// withCamera decides only about the platform::Camera. The CameraController is added either way,
// and it lives in the engine, so the reference must not outlive headless.
CameraController& CreateFollowCamera(HeadlessEngine& headless, bool withCamera) {
    platform::GameObject& object = headless.CreateObject("Main Camera");
    object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    if (withCamera) object.AddComponent<platform::Camera>().SetSize(3.8f);
    return object.AddComponent<CameraController>();
}

}  // namespace rr::testing
