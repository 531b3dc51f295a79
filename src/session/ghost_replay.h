#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "session/ghost_run.h"

namespace platform {
class GameObject;
}

namespace rr {

class GameplayController;

// Drives the stored ghost of this level and car beside the player: a translucent copy of the
// car's pictures posed from the recording at the game time since the start of play, and a marker
// of its distance on the trip strip. Nothing shows without a stored ghost or with ghosts turned
// off in the settings.
class GhostReplay final : public platform::Component {
public:
    /// The stored-settings key of the ghosts toggle (int: 1 shows ghosts, the default; 0 hides them).
    static constexpr std::string_view kEnabledKey = "GhostsEnabled";
    static bool Enabled();
    static void SetEnabled(bool enabled);

    /// Opacity of the ghost's pictures, 0 to 1.
    static constexpr float kAlpha = 0.4f;

    /// The ghost being replayed, or none.
    const std::optional<GhostRun>& Ghost() const { return _ghost; }
    /// The ghost's distance now, metres; 0 without a ghost.
    int GhostDistance() const { return _ghostDistance; }
    /// The root objects of the ghost's pictures (empty until the car exists).
    const std::vector<platform::GameObject*>& Parts() const { return _objects; }

private:
    // One picture of the car, placed relative to the body or to a wheel.
    struct Part {
        platform::GameObject* object = nullptr;
        int wheel = -1;                ///< -1: rides on the body; otherwise the wheel it turns with
        platform::Vector2 offset;      ///< from the body's origin (or the wheel's centre), in the body's frame
        float rotation = 0.0f;         ///< degrees, relative to the body (or to the wheel)
    };

    void OnFrame() override;
    bool Build();
    void Place(const GhostPose& pose);

    bool _looked = false;
    bool _built = false;
    std::optional<GhostRun> _ghost;
    std::vector<Part> _parts;
    std::vector<platform::GameObject*> _objects;
    std::vector<platform::Vector2> _wheelOffsets;  // each wheel's centre from the body's origin, body frame
    float _time = 0.0f;                            // game seconds of play
    int _ghostDistance = 0;
};

}  // namespace rr
