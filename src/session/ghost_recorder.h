#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/objects/component.h"
#include "session/ghost_run.h"

namespace platform {
class Rigidbody2D;
}

namespace rr {

class GameplayController;

// Records the run being played as a ghost: the car body's position and angle and each wheel's
// angle at 20 Hz of game time from the start of play. When the run finishes further than the
// stored ghost of this level and car (or there is none), the ghost file is replaced.
class GhostRecorder final : public platform::Component {
public:
    /// The run finished and its ghost was written.
    bool Recorded() const { return _bytes.has_value(); }
    /// Size of the written ghost file, bytes; 0 when none was written.
    std::size_t Bytes() const { return _bytes.value_or(0); }
    /// What has been recorded so far.
    const GhostRun& Run() const { return _run; }

private:
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    bool Attach();
    GhostPose Pose() const;
    void Finish();

    GameplayController* _session = nullptr;
    platform::Rigidbody2D* _body = nullptr;
    std::vector<platform::Rigidbody2D*> _wheels;
    GhostRun _run;
    GhostPose _previous;       // the pose one physics step ago
    double _elapsed = 0.0;     // game seconds of play recorded
    bool _finished = false;
    std::optional<std::size_t> _bytes;
};

}  // namespace rr
