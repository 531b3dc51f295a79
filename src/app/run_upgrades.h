#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

struct CarInfo;

// Which step of each upgrade ladder a headless run installs, in ladder order (engine,
// transmission, suspension, wheels, brakes, fuel). Step 0 is the stock part; a tier (Half, Full)
// stands for a step that depends on each ladder's length and is resolved against the car.
struct RunUpgrades {
    enum class Tier { Steps, Half, Full };
    Tier tier = Tier::Steps;
    std::array<int, 6> steps{};  ///< with Tier::Steps: the ladder step of each category
};

/// Reads "stock", "half", "full" or steps like "engine=3,transmission=2,brakes=1" (categories left
/// out stay stock; the names are engine, transmission, suspension, wheels, brakes, fuel). Returns
/// nothing and fills `error` for anything else.
std::optional<RunUpgrades> ParseRunUpgrades(std::string_view text, std::string& error);

/// The step of each ladder of this car: a tier resolved (half: the middle step, rounded up; full:
/// the last), explicit steps as given. Empty with `error` filled when a step lies past its ladder.
std::optional<std::array<int, 6>> ResolveRunUpgrades(const RunUpgrades& upgrades, const CarInfo& car,
                                                     std::string& error);

/// Buys the steps up to the given ones for the car in the inventory, with the coins for each given
/// just before, so the balance ends where it began.
void InstallRunUpgrades(const CarInfo& car, const std::array<int, 6>& steps);

}  // namespace rr
