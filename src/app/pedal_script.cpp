/*
 * Drives the car through the same touch input a player uses, following a timed pedal script.
 * ParsePedalScript turns text into phases, PedalAt picks the pedal for a moment, and the
 * PedalAutopilot component asks it each frame and turns changes into presses and releases. For
 * Auto phases the pedal comes from the driver traits and the car's attitude instead. The seed has
 * to be set before the first Auto frame, because the traits are chosen once.
 */
#include "app/pedal_script.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/level_info.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "session/level_definition.h"
#include "vehicle/car_controller.h"
#include "platform/loop/time.h"

namespace rr {

namespace {
// Every press uses this one finger id, so at most one pedal is held at a time.
constexpr int kAutopilotFinger = 901;
constexpr float kWholeRun = std::numeric_limits<float>::max();

std::optional<Pedal> PedalNamed(std::string_view name) {
    if (name == "gas") return Pedal::Gas;
    if (name == "brake") return Pedal::Brake;
    if (name == "idle") return Pedal::Idle;
    if (name == "auto") return Pedal::Auto;
    return std::nullopt;
}

// The whole text has to be a finite number of at least 0: 12 passes, while 12s, -1, inf and an
// empty text do not.
bool ReadSeconds(std::string_view text, float& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out) && out >= 0;
}
}  // namespace

std::optional<std::vector<PedalPhase>> ParsePedalScript(std::string_view text, std::string& error) {
    if (const auto whole = PedalNamed(text)) return std::vector<PedalPhase>{{*whole, 0.0f, kWholeRun}};
    std::vector<PedalPhase> phases;
    while (!text.empty()) {
        // A comma at the very end leaves nothing to read and is accepted, but an empty item
        // between two commas is an error.
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t colon = item.find(':');
        // In gas:0-12 the colon is at 3 and the dash at 5, so the start is the single character 0
        // and the end is 12.
        const std::size_t dash = item.find('-', colon == std::string_view::npos ? 0 : colon);
        PedalPhase phase;
        const auto pedal = colon == std::string_view::npos ? std::nullopt : PedalNamed(item.substr(0, colon));
        // The tests for a pedal and a dash come first because the substr offsets after them are
        // meaningful only when both separators were found.
        if (!pedal || dash == std::string_view::npos || !ReadSeconds(item.substr(colon + 1, dash - colon - 1), phase.from) ||
            !ReadSeconds(item.substr(dash + 1), phase.to) || phase.to < phase.from) {
            error = "bad pedal phase '" + std::string(item) + "' (expected PEDAL:FROM-TO, e.g. gas:0-12)";
            return std::nullopt;
        }
        phase.pedal = *pedal;
        phases.push_back(phase);
    }
    if (phases.empty()) {
        error = "no pedal phases";
        return std::nullopt;
    }
    return phases;
}

// A phase includes its start but not its end: with gas:0-12,idle:12-13 the time 12 gives idle.
// Where phases overlap the first listed wins, and a gap or the time after the last phase gives
// Idle.
Pedal PedalAt(const std::vector<PedalPhase>& phases, float t) {
    for (const PedalPhase& p : phases) {
        if (t >= p.from && t < p.to) return p.pedal;
    }
    return Pedal::Idle;
}

PedalAutopilot::PedalAutopilot() = default;
PedalAutopilot::~PedalAutopilot() = default;

void PedalAutopilot::OnFrame() {
    // A negative start time marks a component that has not run yet, so script times count from its
    // first frame.
    if (_startTime < 0.0) _startTime = platform::Time::ScaledTime();
    const Pedal wanted = PedalAt(phases, static_cast<float>(platform::Time::ScaledTime() - _startTime));
    Press(wanted == Pedal::Auto ? AutoPedal() : wanted);
}

// The careful driver looks at the car every few frames, as a person reacts, and keeps the pedal
// in between; without a car in play it holds nothing.
Pedal PedalAutopilot::AutoPedal() {
    const GameplayController* session = platform::Engine::Current().FindObjectOfType<GameplayController>();
    const CarController* car = session != nullptr ? session->Car() : nullptr;
    // Stays above the early return, so that air time also adds up on frames between looks; contact
    // with the ground sets it back to 0.
    _airSeconds = car != nullptr && car->IsInTheAir() ? _airSeconds + platform::Time::DeltaTime() : 0.0f;
    if (!_traitsChosen) {
        _traits = AutoDriverTraitsForSeed(seed);
        _traitsChosen = true;
    }
    // With ReactionFrames at 5, a look sets the counter to 4, the next four frames keep the pedal,
    // and the fifth looks again.
    if (_framesToNextLook-- > 0) return _pressed;
    _framesToNextLook = _traits.ReactionFrames - 1;
    const platform::Rigidbody2D* body = car != nullptr ? car->Body() : nullptr;
    if (body == nullptr) return Pedal::Idle;
    CarAttitude attitude;
    // Folds the accumulated rotation into -180 to 180 degrees: 350 becomes -10, and a full turn
    // counts as level.
    attitude.NoseAngle = std::remainder(body->Rotation(), 360.0f);
    attitude.NoseSpeed = body->AngularVelocity();
    attitude.AirSeconds = _airSeconds;
    // Loaded at the first look that finds a selected level and then kept; without it Height stays
    // at its default.
    if (_level == nullptr) {
        const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
        if (level != nullptr) _level = LevelDefinition::Load(level->SceneName);
    }
    if (_level != nullptr) attitude.Height = body->Position().y - GroundHeightAt(*_level, body->Position().x);
    return AutoDriverPedal(_traits, attitude);
}

void PedalAutopilot::Press(Pedal wanted) {
    // Input is touched only when the pedal changes, so a held pedal is one continuous press. A
    // change releases the old press first, since both pedals share the finger.
    if (wanted == _pressed) return;
    platform::InputState& input = platform::InputState::Current();
    if (_pressed != Pedal::Idle) input.Release(kAutopilotFinger);
    _pressed = wanted;
    if (wanted == Pedal::Idle) return;
    const float w = static_cast<float>(input.ScreenWidth());
    const float h = static_cast<float>(input.ScreenHeight());
    // On a 1280 by 720 screen gas is pressed at (960, 288) and brake at (320, 288).
    input.Press(kAutopilotFinger, wanted == Pedal::Gas ? platform::Vector2{w * 0.75f, h * 0.4f}
                                                       : platform::Vector2{w * 0.25f, h * 0.4f});
}

// Lets go of a held pedal, which would otherwise stay down once the frames stop. Resetting
// _pressed makes the component press anew if it is enabled again.
void PedalAutopilot::OnDisable() {
    if (_pressed != Pedal::Idle) platform::InputState::Current().Release(kAutopilotFinger);
    _pressed = Pedal::Idle;
}

}  // namespace rr
