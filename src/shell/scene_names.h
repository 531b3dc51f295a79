#pragma once

namespace rr::scenes {

inline constexpr const char* kBoot = "Boot";          ///< splash, start-up, the scene loader
inline constexpr const char* kServices = "Services";  ///< the long-lived services
inline constexpr const char* kLoader = "Loader";      ///< the loading screen between menus and levels
inline constexpr const char* kLevelMenu = "LevelMenu";
inline constexpr const char* kGarageMenu = "GarageMenu";

}  // namespace rr::scenes
