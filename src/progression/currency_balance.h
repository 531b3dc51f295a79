#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace rr {

// The player's amount of one currency.
struct CurrencyBalance {
    CurrencyBalance() = default;
    /// A balance of 0 in this currency.
    explicit CurrencyBalance(std::string currencyId) : Id(std::move(currencyId)) {}

    std::string Id;            ///< currency id, such as "Coin"
    std::int64_t Balance = 0;  ///< current amount; no floor is enforced here
};

}  // namespace rr
