/*
 * Converts categories to names and back, with the switch in ToString as the one source of
 * spellings.
 */
#include "progression/upgrade_type.h"

namespace rr {

std::string_view ToString(UpgradeType type) {
    switch (type) {
        case UpgradeType::None: return "None";
        case UpgradeType::Engine: return "Engine";
        case UpgradeType::Transmission: return "Transmission";
        case UpgradeType::Suspension: return "Suspension";
        case UpgradeType::Wheels: return "Wheels";
        case UpgradeType::Fuel: return "Fuel";
        case UpgradeType::Breaks: return "Breaks";
    }
    // Reached by a number outside the enum, such as 7 cast from stored data.
    return "Unknown";
}

std::optional<UpgradeType> ParseUpgradeType(std::string_view name) {
    // A new category must be listed here too. Matching is exact, so "engine" and "Unknown" give no
    // value.
    for (const UpgradeType type : {UpgradeType::None, UpgradeType::Engine, UpgradeType::Transmission,
                                   UpgradeType::Suspension, UpgradeType::Wheels, UpgradeType::Fuel,
                                   UpgradeType::Breaks}) {
        if (ToString(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace rr
