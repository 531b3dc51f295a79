#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progression/catalogue_root.h"
#include "progression/upgrade_type_info.h"

namespace rr {

// The titles and descriptions of the upgrade categories, loaded on first use from
// "Settings/Cars/UpgradeSettings".
struct UpgradeSettings {
    static constexpr std::string_view kResourcePath = "Settings/Cars/UpgradeSettings";

    std::vector<UpgradeTypeInfo> UpgradeTypeInfos;

    /// The loaded settings, or nullptr (with a logged error) when they cannot be loaded; a failed load
    /// is tried again on the next call.
    static const UpgradeSettings* Instance();
    /// The title of a category in the current language; empty when the category has no entry.
    std::string GetUpgradeTitle(UpgradeType upgradeType) const;
    /// The description of a category in the current language; empty when it has no entry.
    std::string GetUpgradeDescription(UpgradeType upgradeType) const;

private:
    const UpgradeTypeInfo* Find(UpgradeType upgradeType) const;

    static CatalogueRoot<UpgradeSettings> _instance;
};

}  // namespace rr
