/*
 * Answers lookups over a car's upgrade ladders, fetches its texts in the current language and
 * builds its object from a template. The ladder searches go through GetUpgradeForType, and the
 * fitted part is worked out from the inventory on each call. The last three methods are the
 * non-template steps of InstantiateCar: build the object, destroy it if it lacks the controller,
 * then unload unused assets.
 */
#include "progression/car_info.h"

#include <memory>

#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "progression/inventory_service.h"

namespace rr {

std::vector<UpgradeInfo> CarInfo::AllUpgrades() const {
    std::vector<UpgradeInfo> all;
    for (const UpgradeType type : kUpgradeLadderOrder) {
        // Dereferenced without a check, so kUpgradeLadderOrder may hold only categories that have
        // a ladder; None would give a null pointer here.
        const std::vector<UpgradeInfo>& ladder = *GetUpgradeForType(type);
        all.insert(all.end(), ladder.begin(), ladder.end());
    }
    return all;
}

std::string CarInfo::LocalizedName() const {
    return platform::Engine::Current().GetLocalization().Text(NameLocalizationKey);
}

std::string CarInfo::LocalizedDescription() const {
    return platform::Engine::Current().GetLocalization().Text(DescriptionLocalizationKey);
}

const UpgradeInfo* CarInfo::GetUpgradeById(std::string_view upgradeId) const {
    for (const UpgradeType type : kUpgradeLadderOrder) {
        for (const UpgradeInfo& upgrade : *GetUpgradeForType(type)) {
            // The pointer leads into the ladder itself, so it stays valid only while that vector
            // is not changed and this CarInfo lives.
            if (upgrade.Id == upgradeId) return &upgrade;
        }
    }
    return nullptr;
}

const std::vector<UpgradeInfo>* CarInfo::GetUpgradeForType(UpgradeType upgradeType) const {
    switch (upgradeType) {
        case UpgradeType::Engine: return &EngineUpgradesInfo;
        case UpgradeType::Transmission: return &TransmissionUpgradesInfo;
        case UpgradeType::Suspension: return &SuspensionUpgradesInfo;
        case UpgradeType::Wheels: return &WheelsUpgradesInfo;
        case UpgradeType::Fuel: return &FuelUpgradesInfo;
        case UpgradeType::Breaks: return &BreaksUpgradesInfo;
        case UpgradeType::None: break;
    }
    return nullptr;
}

const UpgradeInfo* CarInfo::GetInstalledUpgradeForType(UpgradeType upgradeType) const {
    const std::vector<UpgradeInfo>* ladder = GetUpgradeForType(upgradeType);
    if (ladder == nullptr) return nullptr;
    InventoryService& inventory = InventoryService::Instance();
    const UpgradeInfo* installed = nullptr;
    for (const UpgradeInfo& entry : *ladder) {
        // The loop does not stop at the first match, so the last owned step wins even across gaps:
        // with the first and third steps owned, the third is returned.
        if (inventory.IsUpgradePurchased(Id, entry.Id)) installed = &entry;
    }
    return installed;
}

platform::GameObject* CarInfo::InstantiateCarObject() const {
    platform::Engine& engine = platform::Engine::Current();
    const std::string path = std::string(kTemplateFolder) + Id;
    const std::shared_ptr<platform::ObjectTemplate> recipe =
        engine.GetResources().Load<platform::ObjectTemplate>(path);
    if (!recipe) {
        platform::Log::Error("No car template at '" + path + "' for car '" + Id + "'");
        return nullptr;
    }
    // The recipe is held until the object is built. This local reference ends on return, before
    // InstantiateCar asks for unused assets to be unloaded.
    return &engine.Instantiate(*recipe);
}

// InstantiateCar calls this when the built object lacks the requested controller, then returns
// nullptr, so the caller never receives the destroyed object.
void CarInfo::DiscardCarObject(platform::GameObject& car) const {
    platform::Log::Error("The car template '" + std::string(kTemplateFolder) + Id +
                         "' carries no car controller; the object is destroyed");
    platform::Engine::Current().Destroy(car);
}

// Reached whether or not the controller was found, but not when the template was missing, since
// InstantiateCar returns earlier then.
void CarInfo::ReleaseUnusedAssets() { platform::Engine::Current().GetResources().UnloadUnusedAssets(); }

}  // namespace rr
