#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace rr {

// The category of an upgrade step. The numbers are stored; Fuel is 5 and Breaks 6 although a car's
// ladders stand in the order wheels, brakes, fuel, so type-to-ladder mappings go by name.
enum class UpgradeType : int {
    None = 0,
    Engine = 1,
    Transmission = 2,
    Suspension = 3,
    Wheels = 4,
    Fuel = 5,
    Breaks = 6,
};

/// The six categories in ladder order: engine, transmission, suspension, wheels, brakes, fuel.
inline constexpr std::array<UpgradeType, 6> kUpgradeLadderOrder = {
    UpgradeType::Engine, UpgradeType::Transmission, UpgradeType::Suspension,
    UpgradeType::Wheels, UpgradeType::Breaks,       UpgradeType::Fuel,
};

/// The name of a category as content files write it ("Engine", ..., "None").
std::string_view ToString(UpgradeType type);
/// The category with this name; none for an unknown name.
std::optional<UpgradeType> ParseUpgradeType(std::string_view name);

}  // namespace rr
