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

    /// One achievement the game offers: its id, the localisation keys of its title and of what earns
    /// it, and the number of owned cars that earns it (0 for one no car count earns).
    struct Entry {
        std::string_view id;
        std::string_view titleKey;
        std::string_view descriptionKey;
        int carsOwned = 0;
    };

    /// The six achievements in the order the achievements screen lists them; the car-collection ones
    /// by rising car count.
    static constexpr std::array<Entry, 6> kAll = {{
        {achievement_good_start, "AchievementGoodStartTitle", "AchievementGoodStartDescription", 2},
        {achievement_garage_tuner, "AchievementGarageTunerTitle", "AchievementGarageTunerDescription", 0},
        {achievement_newby_collector, "AchievementNewbyCollectorTitle", "AchievementNewbyCollectorDescription", 4},
        {achievement_big_collector, "AchievementBigCollectorTitle", "AchievementBigCollectorDescription", 6},
        {achievement_super_collector, "AchievementSuperCollectorTitle", "AchievementSuperCollectorDescription", 8},
        {achievement_mega_collector, "AchievementMegaCollectorTitle", "AchievementMegaCollectorDescription", 10},
    }};
};

}  // namespace rr
