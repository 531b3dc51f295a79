#pragma once

namespace platform {
class Scene;
}

namespace rr {

/// Name of the empty slot at the lower left of the level menu kept for the watch-advert button.
inline constexpr const char* kWatchAdsSlotName = "WatchAdsSlot";

/// Builds the first menu screen "LevelMenu": the title art, the level strip ("LevelStrip", cards
/// "LevelCard_<level id>") with its play button ("PlayButton"), the coin counter ("CoinBalance"), the
/// settings button ("SettingsButton") with its window, and the popups.
void BuildLevelMenu(platform::Scene& scene);

}  // namespace rr
