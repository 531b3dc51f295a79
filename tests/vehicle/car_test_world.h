#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "session/gameplay_state.h"
#include "support/headless_engine.h"

namespace platform {
class GameObject;
}

namespace rr {
class CameraController;
class CarController;
}  // namespace rr

namespace rr::testing {

// Sets the session state and the published pedal value for one test; puts Menu and 0 back after.
struct DriveScope {
    explicit DriveScope(GameplayState state);
    ~DriveScope();
    DriveScope(const DriveScope&) = delete;
    DriveScope& operator=(const DriveScope&) = delete;
};

/// Options of an engine without media: physics comes up on demand, nothing is drawn or heard.
inline HeadlessOptions LogicOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

/// Lays the first `chunkCount` ground chunks of the Meadow level into the active scene, tagged
/// "Ground": textured terrain pieces with `pictures` (needs a media engine), else bare chains.
std::vector<platform::GameObject*> BuildMeadowGround(int chunkCount, bool pictures);

/// A flat chain tagged "Ground" from x0 to x1 at height y.
platform::GameObject& BuildFlatGround(float x0, float x1, float y = 0.0f);

/// Stores an inventory in which the player owns exactly these upgrades of this car (the car open),
/// for the inventory service to read when it starts. Call before anything asks the service.
void StoreOwnedUpgrades(HeadlessEngine& headless, const std::string& carId, const std::vector<std::string>& upgradeIds);

/// Builds a car from its template "Objects/Cars/<carId>" through the engine's resources, at
/// `position`; nullptr when the template does not load.
CarController* InstantiateCar(const std::string& carId, platform::Vector3 position);

/// A follow camera object for the car's per-frame work (with an orthographic camera on media engines).
CameraController& CreateFollowCamera(HeadlessEngine& headless, bool withCamera);

}  // namespace rr::testing
