/*
 * Moves a window of active ground chunks forward along the level and pulls the rear bound after
 * it. OnStart switches everything off and then one chunk on; from there ProcessTerrain advances
 * the index by at most one chunk per call. In test mode the frame step keeps looking for the car
 * until it can be placed.
 */
#include "session/terrain_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/render/terrain_path.h"
#include "vehicle/camera_controller.h"
#include "vehicle/car_controller.h"

namespace rr {

void TerrainController::OnStart() {
    if (CameraController::MainCamera != nullptr) CameraController::MainCamera->SetTerrain(this);
    // Clears whatever active state the chunks were built with, so the window starts from a known
    // state.
    for (int i = 0; i < static_cast<int>(Chunks.size()); ++i) SetChunkActive(i, false);
    _currentChunkIndex = 0;
    if (TestMode) {
        _currentChunkIndex = TestChunkIndex();
        // The run's car may be made after this start: then it is placed at its first frame.
        _testCarPending = !PlaceTestCar();
    }
    SetChunkActive(_currentChunkIndex, true);
}

void TerrainController::OnFrame() {
    if (_testCarPending) _testCarPending = !PlaceTestCar();
}

// With chunks at 0, 100 and 200 and a test x of 150 this gives 1; an x before the first chunk
// gives 0. The early stop relies on the chunks being sorted by x.
int TerrainController::TestChunkIndex() const {
    int index = 0;
    for (int i = 0; i < static_cast<int>(Chunks.size()); ++i) {
        if (Chunks[static_cast<std::size_t>(i)] == nullptr) continue;
        if (Chunks[static_cast<std::size_t>(i)]->GetTransform().Position().x > CarTestPosition.x) break;
        index = i;
    }
    return index;
}

bool TerrainController::PlaceTestCar() {
    CarController* car = platform::Engine::Current().FindObjectOfType<CarController>();
    if (car == nullptr) return false;
    car->SetTestMode(CarTestPosition);
    return true;
}

void TerrainController::ProcessTerrain(platform::Vector3 playerPosition) {
    const int c = _currentChunkIndex;
    if (c < static_cast<int>(Chunks.size()) - 1 && Chunks[static_cast<std::size_t>(c + 1)] != nullptr) {
        const float next = Chunks[static_cast<std::size_t>(c + 1)]->GetTransform().Position().x;
        // With the next chunk at 100 and a SpawnDistance of 25, it comes on when the camera
        // reaches 75.
        if (std::abs(playerPosition.x - next) <= SpawnDistance) {
            SetChunkActive(c + 1, true);
            // Going from chunk 3 to 4 drops 1 and keeps 2 and 3 behind the camera. Near the start
            // the index is negative and SetChunkActive ignores it.
            SetChunkActive(c - 2, false);
            _currentChunkIndex = c + 1;
        }
    }
    if (Bound != nullptr) {
        platform::Vector3 bound = Bound->Position();
        // With a BoundDistance of 25, a camera at 60 pulls the bound to 35; back at 50, the bound
        // stays at 35.
        if (playerPosition.x - BoundDistance > bound.x) {
            bound.x = playerPosition.x - BoundDistance;
            Bound->SetPosition(bound);
        }
    }
}

void TerrainController::SetChunkActive(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(Chunks.size())) return;
    platform::TerrainPath* chunk = Chunks[static_cast<std::size_t>(index)];
    if (chunk != nullptr) chunk->GetGameObject().SetActive(active);
}

}  // namespace rr
