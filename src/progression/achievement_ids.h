#pragma once

#include <array>
#include <string_view>

namespace rr {

// The game-services achievement ids, as the game-services account lists them.
struct AchievementIds {
    static constexpr std::string_view achievement_good_start = "achievement_good_start";            ///< 2 cars owned
    static constexpr std::string_view achievement_garage_tuner = "achievement_garage_tuner";        ///< never reported
    static constexpr std::string_view achievement_newby_collector = "achievement_newby_collector";  ///< 4 cars owned
    static constexpr std::string_view achievement_big_collector = "achievement_big_collector";      ///< 6 cars owned
    static constexpr std::string_view achievement_super_collector = "achievement_super_collector";  ///< 8 cars owned
    static constexpr std::string_view achievement_mega_collector = "achievement_mega_collector";    ///< 10 cars owned

    /// One achievement the game offers and the localisation key of its title.
    struct Entry {
        std::string_view id;
        std::string_view titleKey;
    };

    /// The six achievements in the order the achievements screen lists them.
    static constexpr std::array<Entry, 6> kAll = {{
        {achievement_good_start, "AchievementGoodStartTitle"},
        {achievement_garage_tuner, "AchievementGarageTunerTitle"},
        {achievement_newby_collector, "AchievementNewbyCollectorTitle"},
        {achievement_big_collector, "AchievementBigCollectorTitle"},
        {achievement_super_collector, "AchievementSuperCollectorTitle"},
        {achievement_mega_collector, "AchievementMegaCollectorTitle"},
    }};
};

}  // namespace rr
