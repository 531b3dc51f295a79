#pragma once

#include <string>
#include <utility>

namespace rr {

// One step of an upgrade ladder in the catalogue.
struct UpgradeInfo {
    UpgradeInfo() = default;
    /// A step with this id and price 0.
    explicit UpgradeInfo(std::string id) : Id(std::move(id)) {}

    std::string Id;  ///< the step's id; equals the id of the matching upgrade component of the car template
    int Price = 0;   ///< cost in the car's currency; 0 or less: owned from the start
};

}  // namespace rr
