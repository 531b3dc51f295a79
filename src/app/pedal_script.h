#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"

namespace rr {

enum class Pedal { Idle, Gas, Brake };

// One timed phase of a headless run's pedal input: the pedal held from `from` to `to` game seconds.
struct PedalPhase {
    Pedal pedal = Pedal::Gas;
    float from = 0.0f;  ///< game seconds since the run started
    float to = 0.0f;    ///< game seconds; the phase ends before this time
};

/// Reads "gas", "brake", "idle" (the whole run) or phases like "gas:0-12,idle:12-13,brake:13-14".
/// Returns nothing and fills `error` for anything else.
std::optional<std::vector<PedalPhase>> ParsePedalScript(std::string_view text, std::string& error);

/// The pedal of the phase that holds at time t (Idle between and after phases).
Pedal PedalAt(const std::vector<PedalPhase>& phases, float t);

// Presses the pedals of a script through the touch input, as a player's finger would.
class PedalAutopilot final : public platform::Component {
public:
    std::vector<PedalPhase> phases;

private:
    void OnFrame() override;
    void OnDisable() override;

    double _startTime = -1.0;
    Pedal _pressed = Pedal::Idle;
};

}  // namespace rr
