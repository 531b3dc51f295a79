#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rr {

// One app of the house cross-promotion. The pictures are sprite paths under the assets root
// ("Sprites/Promo/pebble_pilot_banner").
struct ItemAdsSettings {
    std::string AppName;      ///< the app's name
    std::string StoreUrl;     ///< the app's store page, opened on a tap (https)
    std::string IconTexture;  ///< small picture of the app; the frame does not use it
    std::string FullTexture;  ///< the full-screen advert picture
};

// The list of apps the house cross-promotion shows.
struct QorAdsSettings {
    std::int64_t Version = 1;                   ///< version of the list
    std::vector<ItemAdsSettings> AppsSettings;  ///< the promoted apps; the first one is shown

    /// The record as JSON text, fields by name: {"Version":1,"AppsSettings":[{"AppName":...}]}.
    std::string ToJson() const;
};

/// The game's list: two apps of the studio, Pebble Pilot first, then Harbor Hop.
QorAdsSettings DefaultQorAdsSettings();

}  // namespace rr
