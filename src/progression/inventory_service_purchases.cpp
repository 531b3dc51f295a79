// The inventory service's purchases with coins: cars and levels through a confirmation popup,
// upgrade steps at once, and the not-enough-coins popup when the balance is short.
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "menus/ui_popup_manager.h"
#include "platform/log/log.h"
#include "progression/analytics_manager.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_normaliser.h"
#include "progression/inventory_service.h"
#include "progression/level_info.h"
#include "progression/level_settings.h"

namespace rr {

namespace {

// The car record's list of the category that holds this catalogue step, with the step's ladder;
// both empty when none of the car's ladders has it.
UpgradeSlot FindUpgradeSlot(const CarInfo& carInfo, CarConfig& config, std::string_view upgradeId) {
    for (const UpgradeSlot& slot : UpgradeSlots(carInfo, config)) {
        const bool holds = std::any_of(slot.ladder->begin(), slot.ladder->end(),
                                       [&](const UpgradeInfo& step) { return step.Id == upgradeId; });
        if (holds) return slot;
    }
    return {};
}

// Coins still needed to pay price from balance, held at the 64-bit range's end (a stored balance may
// be any 64-bit value, so the plain difference could overflow).
std::int64_t MissingCoins(std::int64_t price, std::int64_t balance) {
    std::int64_t missing = 0;
    return __builtin_sub_overflow(price, balance, &missing) ? std::numeric_limits<std::int64_t>::max() : missing;
}

}  // namespace

void InventoryService::BuyCar(std::string_view carId) {
    const CarConfig* config = _inventory->GetCarConfig(carId);
    if (config == nullptr || config->State == CarState::Opened) return;
    const CarsSettings* cars = CarsSettings::Instance();
    const CarInfo* carInfo = cars != nullptr ? cars->GetCarInfoById(carId) : nullptr;
    if (carInfo == nullptr) return;

    const std::int64_t balance = _inventory->GetCurrencyBalance(carInfo->Currency.Id);
    if (balance < static_cast<std::int64_t>(carInfo->Price)) {
        ProcessLowMoney(MissingCoins(carInfo->Price, balance));
        return;
    }
    if (UIPopupManager* popups = UIPopupManager::Instance()) {
        popups->ShowConfirmPopup(
            [this, alive = GetGameObject().LifetimeToken()](const CarInfo& info) {
                if (!alive.expired()) OpenCarCallback(info);
            },
            UIPopupManager::CarCallback{}, *carInfo);
    }
}

void InventoryService::OpenCarCallback(const CarInfo& carInfo) {
    CarConfig* config = _inventory->GetCarConfig(carInfo.Id);
    if (config == nullptr || config->State == CarState::Opened) return;  // a second confirmation pays nothing
    if (!CanPay(carInfo.Currency.Id, carInfo.Price)) return;
    TakeCurrency(carInfo.Currency, carInfo.Price);
    config->State = CarState::Opened;
    AnalyticsManager::LogEvent("OpenCar", "CarName", carInfo.Id);
    OnCarPurchased.Raise(carInfo.Id);
    UpdateArchivements();
}

void InventoryService::BuyLevel(std::string_view levelId) {
    const LevelProgress* progress = _inventory->GetLevelConfig(levelId);
    if (progress == nullptr || progress->State == LevelState::Opened) return;
    const LevelSettings* levels = LevelSettings::Instance();
    const LevelInfo* levelInfo = levels != nullptr ? levels->GetLevelInfoById(levelId) : nullptr;
    if (levelInfo == nullptr) return;

    const std::int64_t balance = _inventory->GetCurrencyBalance(levelInfo->Currency.Id);
    if (balance < static_cast<std::int64_t>(levelInfo->Price)) {
        ProcessLowMoney(MissingCoins(levelInfo->Price, balance));
        return;
    }
    if (UIPopupManager* popups = UIPopupManager::Instance()) {
        popups->ShowConfirmPopup(
            [this, alive = GetGameObject().LifetimeToken()](const LevelInfo& info) {
                if (!alive.expired()) OpenLevelCallback(info);
            },
            UIPopupManager::LevelCallback{}, *levelInfo);
    }
}

void InventoryService::OpenLevelCallback(const LevelInfo& levelInfo) {
    LevelProgress* progress = _inventory->GetLevelConfig(levelInfo.Id);
    if (progress == nullptr || progress->State == LevelState::Opened) return;
    if (!CanPay(levelInfo.Currency.Id, levelInfo.Price)) return;
    TakeCurrency(levelInfo.Currency, levelInfo.Price);
    progress->State = LevelState::Opened;
    AnalyticsManager::LogEvent("OpenLevel", "LevelName", levelInfo.Id);
    OnLevelPurchased.Raise(levelInfo.Id);
}

bool InventoryService::BuyUpgrade(std::string_view carId, std::string_view upgradeId) {
    CarConfig* config = _inventory->GetCarConfig(carId);
    const CarsSettings* cars = CarsSettings::Instance();
    const CarInfo* carInfo = cars != nullptr ? cars->GetCarInfoById(carId) : nullptr;
    const UpgradeInfo* upgrade = carInfo != nullptr ? carInfo->GetUpgradeById(upgradeId) : nullptr;
    if (config == nullptr || upgrade == nullptr) {
        platform::Log::Error("Cannot buy the upgrade '" + std::string(upgradeId) + "' of the car '" +
                             std::string(carId) + "': the catalogue has no such step for it");
        return false;
    }
    UpgradeConfig* upgradeConfig = config->GetUpgradeConfig(upgradeId);
    const UpgradeSlot slot = upgradeConfig == nullptr ? FindUpgradeSlot(*carInfo, *config, upgradeId) : UpgradeSlot{};
    if (upgradeConfig == nullptr && slot.configs == nullptr) return false;  // not reached: GetUpgradeById found it

    const std::int64_t balance = _inventory->GetCurrencyBalance(carInfo->Currency.Id);
    if (balance < static_cast<std::int64_t>(upgrade->Price)) {
        ProcessLowMoney(MissingCoins(upgrade->Price, balance));
        return false;
    }
    // A record made before the catalogue gained this step has no entry for it: add one, so the coins
    // taken are always matched by an owned step.
    if (upgradeConfig == nullptr) upgradeConfig = &InsertInLadderOrder(slot, upgradeId, UpgradeState::Closed);

    const std::string boughtCar(carId);
    const std::string boughtUpgrade(upgradeId);
    TakeCurrency(carInfo->Currency, upgrade->Price);
    upgradeConfig->State = UpgradeState::Opened;
    OnUpgradePurchased.Raise(boughtCar, boughtUpgrade);
    return true;
}

bool InventoryService::CanPay(std::string_view currencyId, int price) {
    // Checked again when a confirmation arrives: the balance may have changed while the popup was
    // open, and a purchase must never take a balance below zero or further below it.
    const std::int64_t balance = _inventory->GetCurrencyBalance(currencyId);
    if (price <= 0 || balance >= price) return true;
    ProcessLowMoney(MissingCoins(price, balance));
    return false;
}

void InventoryService::ProcessLowMoney(std::int64_t delta) {
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowMoneyWarningPopup(delta);
}

}  // namespace rr
