#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/pedal_script.h"
#include "app/run_upgrades.h"

namespace platform {
class Engine;
}

namespace rr {

// What a headless run sets up beyond the level, the car and the pedals.
struct RunSetup {
    std::uint32_t seed = 0;  ///< picks the careful driver of "auto" pedal phases
    RunUpgrades upgrades;    ///< the upgrade steps installed in the car before the run (stock by default)
    bool interpolate = true;  ///< false: bodies set to Interpolate draw the pose of the last step
};

// How one headless run of a level went.
struct RunReport {
    std::string level;             ///< level id
    std::string car;               ///< car id
    std::string result;            ///< "OutOfFuel", "LevelComplete", "UpsideDown", "Timeout" (or "Error")
    int distance = 0;              ///< metres driven
    int coins = 0;                 ///< coins earned in the run (paid into the balance)
    std::int64_t balance = 0;      ///< coin balance after the run
    double game_seconds = 0.0;     ///< game time from the start of the run to its end
    std::uint64_t frames = 0;      ///< frames run from the start of the run to its end
    double wall_seconds = 0.0;     ///< real time the whole call took
    int fuel_pickups = 0;          ///< fuel canisters picked in the run
    int coin_pickups = 0;          ///< coins picked in the run (each coin once, whatever its value)
    double max_speed_kmh = 0.0;    ///< top speed of the car's body, kilometres per hour
    double airtime_seconds = 0.0;  ///< game seconds with the car off the ground, after its first landing
    int flips = 0;                 ///< full turns of the car's body, either way round
    bool ghost_recorded = false;   ///< the run beat the stored ghost of its level and car and replaced it
    std::size_t ghost_bytes = 0;   ///< size of that ghost file, bytes
    std::string error;             ///< why the run could not be played (result "Error"); empty otherwise
};

/// `setup` installs upgrade steps (bought with coins given for them) and seeds the careful driver.
/// Plays one run of a level with a car: boots the services as the game does (the "Services"
/// scene), selects the car and the level, loads the level's real scene through the scene loader
/// and presses the pedals of the script, until the result window opens or maxSeconds of game time
/// have passed ("Timeout"). The run's coins end up in the balance and the best distance is stored
/// as the result window does it; a run that times out is paid as leaving it from the pause window
/// would, with its distance recorded too. Registers the game's content when the engine has none.
/// `eachFrame`, when given, is called once per frame of the run with its game seconds so far.
RunReport RunHeadlessLevel(platform::Engine& engine, const std::string& levelId, const std::string& carId,
                           const std::vector<PedalPhase>& input, float maxSeconds,
                           const std::function<void(double gameSeconds)>& eachFrame = {},
                           const RunSetup& setup = {});

/// The report as one line of JSON: {"level":…,"car":…,"result":…,"distance":…,"coins":…,
/// "balance":…,"game_seconds":…,"frames":…,"wall_seconds":…,"fuel_pickups":…,"coin_pickups":…,
/// "max_speed_kmh":…,"airtime_seconds":…,"flips":…}.
std::string ToJson(const RunReport& report);

}  // namespace rr
