#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/auto_driver.h"
#include "platform/objects/component.h"

namespace rr {

struct LevelDefinition;

// Auto hands the pedals to the careful driver (auto_driver.h), who looks at the car as it goes.
enum class Pedal { Idle, Gas, Brake, Auto };

// One timed phase of a headless run's pedal input: the pedal held from `from` to `to` game seconds.
struct PedalPhase {
    Pedal pedal = Pedal::Gas;
    float from = 0.0f;  ///< game seconds since the run started
    float to = 0.0f;    ///< game seconds; the phase ends before this time
};

/// Reads "gas", "brake", "idle", "auto" (the whole run) or phases like "gas:0-12,idle:12-13,brake:13-14".
/// Returns nothing and fills `error` for anything else.
std::optional<std::vector<PedalPhase>> ParsePedalScript(std::string_view text, std::string& error);

/// The pedal of the phase that holds at time t (Idle between and after phases).
Pedal PedalAt(const std::vector<PedalPhase>& phases, float t);

// Presses the pedals of a script through the touch input, as a player's finger would.
class PedalAutopilot final : public platform::Component {
public:
    PedalAutopilot();
    ~PedalAutopilot() override;

    std::vector<PedalPhase> phases;
    std::uint32_t seed = 0;  ///< picks the careful driver of Auto phases

private:
    void OnFrame() override;
    void OnDisable() override;
    Pedal AutoPedal();
    void Press(Pedal wanted);

    double _startTime = -1.0;
    Pedal _pressed = Pedal::Idle;
    int _framesToNextLook = 0;
    float _airSeconds = 0.0f;  ///< game seconds the car has been off the ground
    std::unique_ptr<LevelDefinition> _level;  ///< the ground the driver sees, read at the first look
    bool _traitsChosen = false;
    AutoDriverTraits _traits;
};

}  // namespace rr
