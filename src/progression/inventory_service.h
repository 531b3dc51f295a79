#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "progression/currency_info.h"
#include "progression/inventory.h"

namespace rr {

struct CarInfo;
struct LevelInfo;

// The one owner of the player's inventory and the coin economy around it. It reads the inventory
// from the stored setting "Inventory" when it is created and writes it back on every coin gain, when
// the app is paused and when it quits (taking coins and buying do not save by themselves). Lives on a
// scene object that survives scene loads; reached through Instance().
class InventoryService final : public platform::Component {
public:
    /// The stored-settings key of the inventory's JSON text.
    static constexpr std::string_view kInventoryKey = "Inventory";

    /// The service in use; made on a new scene object "InventoryService" when there is none.
    static InventoryService& Instance();

    /// A balance changed: currency id and new balance.
    platform::Event<const std::string&, std::int64_t> OnCurrencyBalanceChanged;
    /// A level was opened by purchase: level id.
    platform::Event<const std::string&> OnLevelPurchased;
    /// A car was opened by purchase: car id.
    platform::Event<const std::string&> OnCarPurchased;
    /// An upgrade step was bought: car id, upgrade id.
    platform::Event<const std::string&, const std::string&> OnUpgradePurchased;

    /// When the stored inventory was damaged at load (parts dropped, or not JSON at all), the name of
    /// the file that keeps its text, once: the next menu tells the player. None otherwise and after.
    static std::optional<std::string> TakeSalvageNotice();

    /// Writes the inventory's JSON text under "Inventory" (stored at the end of the frame).
    void Sync();

    /// The car is open (its record is made and its lock state updated); false for an unknown car.
    bool IsCarPurchased(std::string_view carId);
    /// The level is open; false for an unknown level.
    bool IsLevelPurchased(std::string_view levelId);
    /// The upgrade step is owned (Opened or Installed) for this car.
    bool IsUpgradePurchased(std::string_view carId, std::string_view upgradeId);
    std::int64_t GetCurrencyBalance(std::string_view currencyId);
    std::int64_t GetCurrencyBalance(const CurrencyInfo& currencyInfo);
    /// The live progress record of a level (made if missing), or nullptr for an unknown level.
    LevelProgress* GetLevelProgress(std::string_view levelId);
    /// The largest rewarded-video value among the owned cars; 0 when none pays more.
    int CurrentRewardValue();

    /// Adds coins, raises OnCurrencyBalanceChanged and saves.
    void GiveCurrency(std::string_view currencyId, int amount);
    void GiveCurrency(const CurrencyInfo& currencyInfo, int amount);
    /// Takes coins and raises OnCurrencyBalanceChanged; does not save.
    void TakeCurrency(const CurrencyInfo& currencyInfo, int amount);

    /// Buys a car that is not open yet: with enough coins the popup manager asks the player to confirm
    /// (confirming takes the price, opens the car, sends "OpenCar", raises OnCarPurchased and reports
    /// the collection achievements); with too few it shows the missing coins. Nothing is saved here.
    void BuyCar(std::string_view carId);
    /// Buys a level the same way (confirming sends "OpenLevel" and raises OnLevelPurchased).
    void BuyLevel(std::string_view levelId);
    /// Buys an upgrade step at once in the car's currency and raises OnUpgradePurchased; with too few
    /// coins shows the missing coins and returns false. A step the car's record has no entry for (the
    /// record predates the catalogue step) gets its entry first; an id the car's catalogue ladders do
    /// not hold is refused (false, nothing taken).
    bool BuyUpgrade(std::string_view carId, std::string_view upgradeId);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void Init();
    void LoadInventory();
    void UpdateArchivements();
    void OpenCarCallback(const CarInfo& carInfo);
    void OpenLevelCallback(const LevelInfo& levelInfo);
    bool CanPay(std::string_view currencyId, int price);
    void ProcessLowMoney(std::int64_t delta);

    static InventoryService* _instance;
    static std::weak_ptr<void> _instanceLifetime;  // of _instance's object
    std::unique_ptr<Inventory> _inventory;
    std::optional<std::string> _salvageNotice;  // file name of the kept damaged text, until told
};

}  // namespace rr
