/*
 * Turns an upgrade category into display text in two steps: Find picks the category's entry, then
 * the engine's localisation resolves the key held there.
 */
#include "progression/upgrade_settings.h"

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "progression/catalogue_reader.h"

namespace rr {

CatalogueRoot<UpgradeSettings> UpgradeSettings::_instance;

const UpgradeSettings* UpgradeSettings::Instance() {
    return _instance.Get(&CatalogueReader::LoadUpgrades, "upgrade settings");
}

std::string UpgradeSettings::GetUpgradeTitle(UpgradeType upgradeType) const {
    const UpgradeTypeInfo* info = Find(upgradeType);
    // The text is looked up on each call and not kept. Without an entry there is no key to
    // resolve, so localisation is not asked.
    return info != nullptr ? platform::Engine::Current().GetLocalization().Text(info->TitleKey) : std::string();
}

std::string UpgradeSettings::GetUpgradeDescription(UpgradeType upgradeType) const {
    const UpgradeTypeInfo* info = Find(upgradeType);
    return info != nullptr ? platform::Engine::Current().GetLocalization().Text(info->DescKey) : std::string();
}

// Returns the first match, as a pointer into UpgradeTypeInfos.
const UpgradeTypeInfo* UpgradeSettings::Find(UpgradeType upgradeType) const {
    for (const UpgradeTypeInfo& info : UpgradeTypeInfos) {
        if (info.UpgradeType == upgradeType) return &info;
    }
    return nullptr;
}

}  // namespace rr
