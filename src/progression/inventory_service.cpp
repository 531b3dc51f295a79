/*
 * Holds the player's inventory in memory, loads it from the settings and writes it back, and
 * answers questions about ownership and balances. Instance() makes the service on first use, and
 * Init() then loads the inventory before anything queries it, since the queries use it without a
 * null check. Loading keeps a copy of damaged text before the repaired inventory replaces it in
 * the settings. Balance changes go to the inventory first and are then announced with the balance
 * read back. Owned cars are counted for achievements at start-up, after each sign-in and after a
 * car purchase.
 */
#include "progression/inventory_service.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "progression/achievement_ids.h"
#include "progression/cars_settings.h"
#include "progression/inventory_json.h"
#include "progression/inventory_normaliser.h"
#include "progression/play_service_manager.h"

namespace rr {
namespace {

// Keeps a stored text that could not be read beside the settings, as "<data dir>/Inventory.<time>.bad";
// returns the file it went to (empty when even that failed).
std::filesystem::path KeepUnreadableText(const std::string& text, const std::string& reason) {
    // Written under the plain key name first, then moved aside. If the move fails, the text is
    // still in the first file, so that path is returned.
    const std::filesystem::path file =
        platform::Engine::Current().DataDirectory() / std::string(InventoryService::kInventoryKey);
    std::string error;
    if (!platform::WriteFileAtomically(file, text, &error)) {
        platform::Log::Error("Could not keep the unreadable stored inventory: " + error);
        return {};
    }
    const std::filesystem::path kept = platform::MoveAside(file, reason);
    return kept.empty() ? file : kept;
}

}  // namespace

InventoryService* InventoryService::_instance = nullptr;
std::weak_ptr<void> InventoryService::_instanceLifetime;

InventoryService& InventoryService::Instance() {
    // The lifetime token catches an object that is already gone while the pointer is still set.
    if (_instance == nullptr || _instanceLifetime.expired()) {
        _instance = nullptr;
        platform::GameObject& object = platform::Engine::Current().CreateObject("InventoryService");
        InventoryService& service = object.AddComponent<InventoryService>();
        // Made inside a lifecycle batch the component is not created yet; it must work at once.
        if (_instance != &service) service.Init();
    }
    return *_instance;
}

void InventoryService::OnCreate() {
    // Instance() may have run Init() already; a second run would load again and subscribe twice.
    if (!_inventory) Init();
}

void InventoryService::OnDestroy() {
    // A newer service may have taken over, and its pointer must stay.
    if (_instance == this) _instance = nullptr;
}

void InventoryService::OnAppPause(bool paused) {
    if (paused) Sync();
}

void InventoryService::OnAppQuit() { Sync(); }

void InventoryService::Init() {
    // Set before the steps below, so that a call to Instance() made during them finds this service
    // instead of making another.
    _instance = this;
    _instanceLifetime = GetGameObject().LifetimeToken();
    platform::Engine::Current().DontDestroyOnLoad(GetGameObject());
    LoadInventory();
    // The start-up report below runs before the automatic sign-in has answered (it answers on a later
    // frame), and reports are dropped while nobody is signed in: report again whenever a sign-in
    // succeeds, automatic or from the button.
    PlayServiceManager& playServices = PlayServiceManager::Instance();
    // The handler can outlive this component, so it tests the object's token before touching
    // `this`.
    playServices.OnAutentificationComplete.Subscribe(
        [this, alive = GetGameObject().LifetimeToken()] {
            if (!alive.expired()) UpdateArchivements();
        });
    playServices.Init();
    UpdateArchivements();
}

void InventoryService::LoadInventory() {
    const std::string text = platform::Engine::Current().Settings().GetString(kInventoryKey, "");
    // No stored text means a fresh inventory, and nothing is written until the first save.
    if (text.empty()) {
        _inventory = std::make_unique<Inventory>();
        return;
    }
    std::string error;
    std::vector<std::string> dropped;
    std::optional<Inventory> stored = InventoryJson::Read(text, &error, &dropped);
    if (stored && dropped.empty()) {
        _inventory = std::make_unique<Inventory>(std::move(*stored));
        if (NormaliseLoadedInventory(*_inventory)) Sync();  // the valid text goes back at once
        return;
    }
    // This must come before the Sync() at the end, which overwrites the only other copy of the
    // text.
    const std::filesystem::path kept =
        KeepUnreadableText(text, stored ? "stored inventory partly unreadable" : "stored inventory unreadable: " + error);
    const std::string keptText = kept.empty() ? std::string() : " The text is kept in '" + kept.string() + "'.";
    if (stored) {
        for (const std::string& drop : dropped) platform::Log::Error("Stored inventory: dropped " + drop);
        platform::Log::Error("The stored inventory was partly unreadable; " + std::to_string(dropped.size()) +
                             " part(s) were dropped and everything else kept." + keptText);
        _inventory = std::make_unique<Inventory>(std::move(*stored));
        // The result is not needed here, because the text is written back below in either case.
        NormaliseLoadedInventory(*_inventory);
    } else {
        platform::Log::Error("The stored inventory could not be read (" + error + "); the game starts from a fresh "
                             "inventory." + keptText);
        _inventory = std::make_unique<Inventory>();
    }
    _salvageNotice = kept.filename().string();
    Sync();  // the salvaged text replaces the damaged one; the damaged one is in the kept copy
}

std::optional<std::string> InventoryService::TakeSalvageNotice() {
    // Looks at the existing service directly, so asking for the notice never creates one.
    if (_instance == nullptr || _instanceLifetime.expired() || !_instance->_salvageNotice) return std::nullopt;
    std::optional<std::string> notice = std::move(_instance->_salvageNotice);
    // A moved-from optional still counts as holding a value; without the reset the notice would be
    // given again.
    _instance->_salvageNotice.reset();
    return notice;
}

void InventoryService::Sync() {
    // A pause or quit can arrive before Init() has loaded anything, and then there is nothing to
    // write.
    if (!_inventory) return;
    platform::Engine::Current().Settings().SetString(kInventoryKey, InventoryJson::Write(*_inventory));
}

bool InventoryService::IsCarPurchased(std::string_view carId) {
    const CarConfig* config = _inventory->GetCarConfig(carId);
    return config != nullptr && config->State == CarState::Opened;
}

bool InventoryService::IsLevelPurchased(std::string_view levelId) {
    const LevelProgress* progress = _inventory->GetLevelConfig(levelId);
    return progress != nullptr && progress->State == LevelState::Opened;
}

bool InventoryService::IsUpgradePurchased(std::string_view carId, std::string_view upgradeId) {
    const CarConfig* config = _inventory->GetCarConfig(carId);
    if (config == nullptr) return false;
    const UpgradeState state = config->GetUpgradeState(upgradeId);
    return state == UpgradeState::Opened || state == UpgradeState::Installed;
}

std::int64_t InventoryService::GetCurrencyBalance(std::string_view currencyId) {
    return _inventory->GetCurrencyBalance(currencyId);
}

std::int64_t InventoryService::GetCurrencyBalance(const CurrencyInfo& currencyInfo) {
    return GetCurrencyBalance(currencyInfo.Id);
}

LevelProgress* InventoryService::GetLevelProgress(std::string_view levelId) {
    return _inventory->GetLevelConfig(levelId);
}

int InventoryService::CurrentRewardValue() {
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr) return 0;
    // With owned cars worth 50 and 80 and a closed one worth 120, the result is 80. Starting at 0
    // keeps negative values out.
    int best = 0;
    for (const CarInfo& car : cars->CarsInfos) {
        const CarConfig* config = _inventory->GetCarConfig(car.Id);
        if (config != nullptr && config->State == CarState::Opened && car.RewardAdsValue > best) {
            best = car.RewardAdsValue;
        }
    }
    return best;
}

void InventoryService::GiveCurrency(std::string_view currencyId, int amount) {
    _inventory->GiveCurrency(currencyId, amount);
    OnCurrencyBalanceChanged.Raise(std::string(currencyId), _inventory->GetCurrencyBalance(currencyId));
    Sync();
}

void InventoryService::GiveCurrency(const CurrencyInfo& currencyInfo, int amount) {
    GiveCurrency(currencyInfo.Id, amount);
}

// The balance is not checked here; the purchase methods compare it with the price before they call
// this.
void InventoryService::TakeCurrency(const CurrencyInfo& currencyInfo, int amount) {
    _inventory->TakeCurrency(currencyInfo.Id, amount);
    OnCurrencyBalanceChanged.Raise(currencyInfo.Id, _inventory->GetCurrencyBalance(currencyInfo.Id));
}

// Counts the catalogue's cars, so a record for a car outside the catalogue adds nothing. Reached
// thresholds are reported again on every call.
void InventoryService::UpdateArchivements() {
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr) return;
    int count = 0;
    for (const CarInfo& car : cars->CarsInfos) count += IsCarPurchased(car.Id) ? 1 : 0;

    struct Threshold {
        int cars;
        std::string_view achievement;
    };
    static constexpr std::array<Threshold, 5> kThresholds = {{
        {2, AchievementIds::achievement_good_start},
        {4, AchievementIds::achievement_newby_collector},
        {6, AchievementIds::achievement_big_collector},
        {8, AchievementIds::achievement_super_collector},
        {10, AchievementIds::achievement_mega_collector},
    }};
    // The table must stay in ascending order, because the loop stops at the first threshold not
    // reached: 5 cars report the entries for 2 and 4 and stop at 6.
    for (const Threshold& threshold : kThresholds) {
        if (count < threshold.cars) break;
        PlayServiceManager::Instance().ReportArchivement(threshold.achievement);
    }
}

}  // namespace rr
