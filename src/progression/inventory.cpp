/*
 * Finds the player's records by linear search and creates those not yet stored. Cars and levels
 * need a catalogue entry to be created from, so their lookups can fail, whereas an unknown
 * currency simply starts at 0. Balance changes go through SaturatingAdd.
 */
#include "progression/inventory.h"

#include <limits>
#include <string>

#include "platform/log/log.h"
#include "progression/cars_settings.h"
#include "progression/level_settings.h"

namespace rr {
namespace {

// balance + delta, held at the ends of the 64-bit range instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t balance, std::int64_t delta) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The limit is moved by delta instead of adding first, because signed overflow is undefined.
    // With balance kMax - 5 and delta 10, the balance exceeds kMax - 10, so the result is kMax.
    if (delta > 0 && balance > kMax - delta) return kMax;
    if (delta < 0 && balance < kMin - delta) return kMin;
    return balance + delta;
}

}  // namespace

CarConfig* Inventory::GetCarConfig(std::string_view carId) {
    for (CarConfig& config : CarConfigs) {
        if (config.Id == carId) {
            config.UpdateLockState();
            return &config;
        }
    }
    // The catalogue is consulted only for a car not stored yet, so stored records stay reachable
    // even when it cannot be loaded. A failed load ends in the same error and nullptr as an
    // unknown id.
    const CarsSettings* cars = CarsSettings::Instance();
    const CarInfo* info = cars != nullptr ? cars->GetCarInfoById(carId) : nullptr;
    if (info == nullptr) {
        platform::Log::Error("Car '" + std::string(carId) + "' is not in the car catalogue");
        return nullptr;
    }
    return &AddOrUpdateNewConfig(*info);
}

// Appends without searching for the id; GetCarConfig looks first, which prevents duplicates.
CarConfig& Inventory::AddOrUpdateNewConfig(const CarInfo& carInfo) { return CarConfigs.emplace_back(carInfo); }

LevelProgress* Inventory::GetLevelConfig(std::string_view levelId) {
    for (LevelProgress& progress : LevelConfigs) {
        if (progress.Id == levelId) return &progress;
    }
    const LevelSettings* levels = LevelSettings::Instance();
    const LevelInfo* info = levels != nullptr ? levels->GetLevelInfoById(levelId) : nullptr;
    if (info == nullptr) {
        platform::Log::Error("Level '" + std::string(levelId) + "' is not in the level catalogue");
        return nullptr;
    }
    return &AddOrUpdateNewConfig(*info);
}

LevelProgress& Inventory::AddOrUpdateNewConfig(const LevelInfo& levelInfo) {
    return LevelConfigs.emplace_back(levelInfo);
}

std::int64_t Inventory::GetCurrencyBalance(std::string_view currencyId) {
    // Asking is enough to add an entry, so even this query can change the inventory.
    return FindOrAddCurrency(currencyId).Balance;
}

void Inventory::GiveCurrency(std::string_view currencyId, int amount) {
    CurrencyBalance& entry = FindOrAddCurrency(currencyId);
    entry.Balance = SaturatingAdd(entry.Balance, amount);
}

void Inventory::TakeCurrency(std::string_view currencyId, int amount) {
    CurrencyBalance& entry = FindOrAddCurrency(currencyId);
    // Widened before negation, because the negative of -2147483648 does not fit in an int.
    entry.Balance = SaturatingAdd(entry.Balance, -static_cast<std::int64_t>(amount));
}

CurrencyBalance& Inventory::FindOrAddCurrency(std::string_view currencyId) {
    for (CurrencyBalance& entry : CurrencyBalances) {
        if (entry.Id == currencyId) return entry;
    }
    return AddOrUpdateNewCurrency(currencyId);
}

CurrencyBalance& Inventory::AddOrUpdateNewCurrency(std::string_view currencyId) {
    return CurrencyBalances.emplace_back(std::string(currencyId));
}

}  // namespace rr
