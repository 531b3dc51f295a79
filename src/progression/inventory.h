#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "progression/car_config.h"
#include "progression/currency_balance.h"
#include "progression/level_progress.h"

namespace rr {

struct CarInfo;
struct LevelInfo;

// Everything the game remembers of the player's progress. Records are made lazily from the catalogue
// the first time anything asks for them, so a fresh inventory is empty. The lists keep insertion
// order, are never shortened, and keep their records in place, so a record handed out stays valid
// while others are added.
class Inventory {
public:
    Inventory() = default;

    std::deque<CurrencyBalance> CurrencyBalances;  ///< one entry per currency ever queried or changed
    std::deque<CarConfig> CarConfigs;              ///< one entry per car ever asked about
    std::deque<LevelProgress> LevelConfigs;        ///< one entry per level ever asked about

    /// The car's record after UpdateLockState, made from the catalogue when missing; nullptr, with a
    /// logged error, for a car neither stored nor in the catalogue.
    CarConfig* GetCarConfig(std::string_view carId);
    /// Appends a new record for this car and returns it.
    CarConfig& AddOrUpdateNewConfig(const CarInfo& carInfo);
    /// The level's record, made from the catalogue when missing (no lock update for levels); nullptr,
    /// with a logged error, for a level neither stored nor in the catalogue.
    LevelProgress* GetLevelConfig(std::string_view levelId);
    /// Appends a new record for this level and returns it.
    LevelProgress& AddOrUpdateNewConfig(const LevelInfo& levelInfo);
    /// The balance of a currency; a currency never seen before gets an entry at 0.
    std::int64_t GetCurrencyBalance(std::string_view currencyId);
    /// Adds amount (negative lowers) to the balance, making the entry at 0 first when missing.
    void GiveCurrency(std::string_view currencyId, int amount);
    /// Subtracts amount from the balance, likewise; the balance may go below 0.
    void TakeCurrency(std::string_view currencyId, int amount);

private:
    CurrencyBalance& FindOrAddCurrency(std::string_view currencyId);
    CurrencyBalance& AddOrUpdateNewCurrency(std::string_view currencyId);
};

}  // namespace rr
