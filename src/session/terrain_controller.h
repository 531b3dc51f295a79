#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace platform {
class TerrainPath;
class Transform;
}  // namespace platform

namespace rr {

// Streams the level's ground: of the chunks laid out along x, only the newest one the camera has
// come near and the two before it are switched on. Drags the level's rear bound forward so it
// trails the camera by BoundDistance and never moves back. The camera calls ProcessTerrain once
// per frame of play. In test mode the run starts on the chunk under CarTestPosition and the car is
// put there (its distance still counts from the level's start).
//
// Fill the public fields before the controller's first frame (the level builder does).
class TerrainController final : public platform::Component {
public:
    /// One streaming step with the camera's position.
    void ProcessTerrain(platform::Vector3 playerPosition);

    /// Index in Chunks of the newest active chunk.
    int CurrentChunkIndex() const { return _currentChunkIndex; }

    /// Used only by editor guide lines, world units.
    float TerrainMinHeight = 6.0f;
    /// x distance from the camera at which the next chunk is switched on, world units.
    float SpawnDistance = 25.0f;
    /// x distance by which the rear bound trails the camera, world units.
    float BoundDistance = 25.0f;
    /// The level's rear bound, or nullptr.
    platform::Transform* Bound = nullptr;
    /// The chunks in driving order, x increasing along the list.
    std::vector<platform::TerrainPath*> Chunks;
    /// Start the car at CarTestPosition instead of the level's start.
    bool TestMode = false;
    /// Where test mode puts the car, world units.
    platform::Vector3 CarTestPosition;

private:
    void OnStart() override;
    void OnFrame() override;
    void SetChunkActive(int index, bool active);
    int TestChunkIndex() const;
    bool PlaceTestCar();

    int _currentChunkIndex = 0;
    bool _testCarPending = false;  // test mode waits for the run's car to exist
};

}  // namespace rr
