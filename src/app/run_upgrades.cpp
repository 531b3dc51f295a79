/*
 * Turns the text of an upgrade choice into purchases in three stages: parse the text, resolve it
 * against one car's ladders, buy the resulting steps. Parsing knows no car, so it accepts any
 * non-negative step; whether a ladder reaches that far is settled when resolving. One index, 0 to
 * 5, stands for the same category in the name table, the step arrays and the ladder order, so
 * these must be changed together.
 */
#include "app/run_upgrades.h"

#include <charconv>

#include "progression/car_info.h"
#include "progression/inventory_service.h"
#include "progression/upgrade_type.h"

namespace rr {

namespace {
constexpr std::array<std::string_view, 6> kCategoryNames = {"engine", "transmission", "suspension",
                                                            "wheels", "brakes",       "fuel"};

std::optional<std::size_t> CategoryNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        if (kCategoryNames[i] == name) return i;
    }
    return std::nullopt;
}
}  // namespace

std::optional<RunUpgrades> ParseRunUpgrades(std::string_view text, std::string& error) {
    RunUpgrades upgrades;
    if (text == "stock") return upgrades;
    if (text.empty()) {
        error = "no upgrades given (expected stock, half, full or CATEGORY=STEP,...)";
        return std::nullopt;
    }
    if (text == "half" || text == "full") {
        upgrades.tier = text == "half" ? RunUpgrades::Tier::Half : RunUpgrades::Tier::Full;
        return upgrades;
    }
    // A repeated category keeps its last step, and a comma at the very end is accepted; an empty
    // item between two commas is an error.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        const auto category = equals == std::string_view::npos ? std::nullopt : CategoryNamed(item.substr(0, equals));
        int step = -1;
        const std::string_view number = equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1);
        // Takes neither leading blanks nor a plus sign. The check below also wants the whole text
        // used up, so "engine=3x" and "engine=" both fail.
        const auto read = std::from_chars(number.data(), number.data() + number.size(), step);
        if (!category || read.ec != std::errc() || read.ptr != number.data() + number.size() || step < 0) {
            error = "bad upgrade '" + std::string(item) +
                    "' (expected stock, half, full or CATEGORY=STEP,... with engine, transmission, suspension, "
                    "wheels, brakes, fuel)";
            return std::nullopt;
        }
        upgrades.steps[*category] = step;
    }
    return upgrades;
}

std::optional<std::array<int, 6>> ResolveRunUpgrades(const RunUpgrades& upgrades, const CarInfo& car,
                                                     std::string& error) {
    std::array<int, 6> steps{};
    for (std::size_t i = 0; i < kUpgradeLadderOrder.size(); ++i) {
        const std::vector<UpgradeInfo>* ladder = car.GetUpgradeForType(kUpgradeLadderOrder[i]);
        // A missing ladder counts as having just step 0, so the tiers resolve to 0 and a higher
        // explicit step is refused.
        const int last = ladder != nullptr ? static_cast<int>(ladder->size()) - 1 : 0;
        switch (upgrades.tier) {
            case RunUpgrades::Tier::Steps:
                steps[i] = upgrades.steps[i];
                break;
            case RunUpgrades::Tier::Half:
                // A last step of 5 gives 3, and 4 gives 2.
                steps[i] = (last + 1) / 2;
                break;
            case RunUpgrades::Tier::Full:
                steps[i] = last;
                break;
        }
        if (steps[i] > last) {
            error = "the " + std::string(kCategoryNames[i]) + " ladder of " + car.Id + " has steps 0 to " +
                    std::to_string(last) + ", not " + std::to_string(steps[i]);
            return std::nullopt;
        }
    }
    return steps;
}

void InstallRunUpgrades(const CarInfo& car, const std::array<int, 6>& steps) {
    InventoryService& inventory = InventoryService::Instance();
    for (std::size_t i = 0; i < kUpgradeLadderOrder.size(); ++i) {
        const std::vector<UpgradeInfo>* ladder = car.GetUpgradeForType(kUpgradeLadderOrder[i]);
        if (ladder == nullptr) continue;
        // Starts at 1 because step 0 is the stock part, and climbs so that lower steps are bought
        // before higher ones.
        for (int step = 1; step <= steps[i] && step < static_cast<int>(ladder->size()); ++step) {
            const UpgradeInfo& upgrade = (*ladder)[static_cast<std::size_t>(step)];
            // Passed over before the coins are given; otherwise the price of an owned step would
            // be credited with nothing to buy.
            if (inventory.IsUpgradePurchased(car.Id, upgrade.Id)) continue;
            inventory.GiveCurrency(car.Currency, upgrade.Price);
            inventory.BuyUpgrade(car.Id, upgrade.Id);
        }
    }
}

}  // namespace rr
