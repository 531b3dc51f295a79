#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/objects/game_object.h"
#include "progression/currency_info.h"
#include "progression/upgrade_info.h"
#include "progression/upgrade_type.h"

namespace rr {

class CarController;
class EngineUpgradeController;
class TransmissionUpgradeController;
class SuspensionUpgradeController;
class WheelUpgradeController;
class BreaksUpgradeController;
class FuelUpgradeController;

// One car of the catalogue with its six upgrade ladders. Each ladder is in buying order, from the
// stock part (first entry, price 0) to the last step of the category.
struct CarInfo {
    std::string Id;                                 ///< car id; also its template's name under "Objects/Cars/"
    int Price = 0;                                  ///< cost in Currency; 0 or less: owned from the start
    int RewardAdsValue = 0;                         ///< coins a rewarded video pays while this car is owned
    CurrencyInfo Currency;                          ///< currency of Price and of every upgrade price of this car
    std::string NameLocalizationKey;                ///< localisation key of the car's name
    std::string DescriptionLocalizationKey;         ///< localisation key of its description
    std::vector<UpgradeInfo> EngineUpgradesInfo;        ///< engine ladder
    std::vector<UpgradeInfo> TransmissionUpgradesInfo;  ///< transmission ladder
    std::vector<UpgradeInfo> SuspensionUpgradesInfo;    ///< suspension ladder
    std::vector<UpgradeInfo> WheelsUpgradesInfo;        ///< wheels ladder
    std::vector<UpgradeInfo> BreaksUpgradesInfo;        ///< brakes ladder
    std::vector<UpgradeInfo> FuelUpgradesInfo;          ///< fuel tank ladder

    /// The resource folder of the car templates; a car's template is this followed directly by its id.
    static constexpr std::string_view kTemplateFolder = "Objects/Cars/";

    /// A new list: the engine, transmission, suspension, wheels, brakes and fuel ladders in that order.
    std::vector<UpgradeInfo> AllUpgrades() const;
    /// The car's name in the current language.
    std::string LocalizedName() const;
    /// The car's description in the current language.
    std::string LocalizedDescription() const;
    /// The first step of AllUpgrades with this id, or nullptr.
    const UpgradeInfo* GetUpgradeById(std::string_view upgradeId) const;
    /// The ladder of a category (the list itself), or nullptr for None and unknown values.
    const std::vector<UpgradeInfo>* GetUpgradeForType(UpgradeType upgradeType) const;
    /// The ladder that an upgrade component class fits, or nullptr for any other class.
    template <class UpgradeComponent>
    const std::vector<UpgradeInfo>* GetUpgradeForType() const;
    /// The part of a category now fitted: the last ladder step the player owns for this car, or nullptr
    /// when none is owned or the category has no ladder.
    const UpgradeInfo* GetInstalledUpgradeForType(UpgradeType upgradeType) const;
    /// Builds the car from its template "Objects/Cars/<Id>" in the current scene and returns its
    /// controller; the caller owns the new object. nullptr, with a logged error, when no template is
    /// found or it carries no controller (the half-built object is then destroyed).
    template <class Controller = CarController>
    Controller* InstantiateCar() const;

private:
    platform::GameObject* InstantiateCarObject() const;
    void DiscardCarObject(platform::GameObject& car) const;
    static void ReleaseUnusedAssets();
};

template <class UpgradeComponent>
const std::vector<UpgradeInfo>* CarInfo::GetUpgradeForType() const {
    if constexpr (std::is_same_v<UpgradeComponent, EngineUpgradeController>) {
        return &EngineUpgradesInfo;
    } else if constexpr (std::is_same_v<UpgradeComponent, TransmissionUpgradeController>) {
        return &TransmissionUpgradesInfo;
    } else if constexpr (std::is_same_v<UpgradeComponent, SuspensionUpgradeController>) {
        return &SuspensionUpgradesInfo;
    } else if constexpr (std::is_same_v<UpgradeComponent, WheelUpgradeController>) {
        return &WheelsUpgradesInfo;
    } else if constexpr (std::is_same_v<UpgradeComponent, BreaksUpgradeController>) {
        return &BreaksUpgradesInfo;
    } else if constexpr (std::is_same_v<UpgradeComponent, FuelUpgradeController>) {
        return &FuelUpgradesInfo;
    } else {
        return nullptr;
    }
}

template <class Controller>
Controller* CarInfo::InstantiateCar() const {
    platform::GameObject* car = InstantiateCarObject();
    if (car == nullptr) return nullptr;
    Controller* controller = car->GetComponent<Controller>();
    if (controller == nullptr) DiscardCarObject(*car);
    ReleaseUnusedAssets();
    return controller;
}

}  // namespace rr
