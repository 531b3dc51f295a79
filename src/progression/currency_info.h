#pragma once

#include <string>

namespace rr {

// A currency prices are paid in. Its id is the name of its asset under "Settings/Currencies/";
// the coin currency is "Coin".
struct CurrencyInfo {
    std::string Id;  ///< the asset's name, such as "Coin"
};

}  // namespace rr
