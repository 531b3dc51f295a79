#pragma once

#include <string>

#include "progression/currency_info.h"

namespace rr {

// One level of the catalogue: its scene, price and three cup distances with their coin rewards.
// The progress queries read the player's inventory afresh on every call.
struct LevelInfo {
    std::string Id;               ///< level id
    std::string LocalizationKey;  ///< localisation key of the level's name
    int Price = 0;                ///< cost in Currency; 0 or less: open from the start
    CurrencyInfo Currency;        ///< currency of Price
    std::string SceneName;        ///< scene loaded to play the level
    int BronzeCupDistance = 0;    ///< metres shown to the player at which the bronze cup is won
    int BronzeCupReward = 0;      ///< coins added to the run when the bronze cup is first won
    int SilverCupDistance = 0;    ///< metres, silver cup
    int SilverCupReward = 0;      ///< coins, silver cup
    int GoldCupDistance = 0;      ///< metres, gold cup; reaching it also completes the level
    int GoldCupReward = 0;        ///< coins, gold cup

    /// The player's best distance on this level in metres (its progress record is made if missing);
    /// 0 for a level the catalogue does not hold.
    int ReachedDistance() const;
    bool IsBronzeReached() const { return ReachedDistance() >= BronzeCupDistance; }
    bool IsSilverReached() const { return ReachedDistance() >= SilverCupDistance; }
    bool IsGoldReached() const { return ReachedDistance() >= GoldCupDistance; }
    /// 3 gold, 2 silver, 1 bronze, 0 none.
    int ReachedCup() const;
    /// The level's name in the current language.
    std::string GetLocalizedName() const;
};

}  // namespace rr
