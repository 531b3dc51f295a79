#pragma once

#include <string>

#include "progression/upgrade_type.h"

namespace rr {

// The texts of one upgrade category.
struct UpgradeTypeInfo {
    rr::UpgradeType UpgradeType = rr::UpgradeType::None;  ///< the category described
    std::string TitleKey;                                 ///< localisation key of the category's title
    std::string DescKey;                                  ///< localisation key of its description
};

}  // namespace rr
