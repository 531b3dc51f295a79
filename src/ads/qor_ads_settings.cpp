/*
 * Writes a list of promoted apps as JSON by building a tree of Json values and dumping it, and
 * supplies the built-in list.
 */
#include "ads/qor_ads_settings.h"

#include "platform/serial/json.h"

namespace rr {

std::string QorAdsSettings::ToJson() const {
    // Starting from an explicit array keeps AppsSettings an array in the text even when no app is
    // listed.
    platform::Json apps = platform::Json::array();
    for (const ItemAdsSettings& app : AppsSettings) {
        platform::Json item = platform::Json::object();
        item["AppName"] = app.AppName;
        item["StoreUrl"] = app.StoreUrl;
        item["IconTexture"] = app.IconTexture;
        item["FullTexture"] = app.FullTexture;
        apps.push_back(std::move(item));
    }
    platform::Json root = platform::Json::object();
    root["Version"] = Version;
    root["AppsSettings"] = std::move(apps);
    return platform::DumpJson(root);
}

QorAdsSettings DefaultQorAdsSettings() {
    QorAdsSettings settings;
    settings.Version = 1;
    // The strings fill ItemAdsSettings by position: name, store page, icon, full picture. The
    // order of the entries matters, as the first one is shown.
    settings.AppsSettings = {
        {"Pebble Pilot", "https://apps.example.com/stonepine-games/pebble-pilot",
         "Sprites/Promo/pebble_pilot_icon", "Sprites/Promo/pebble_pilot_banner"},
        {"Harbor Hop", "https://apps.example.com/stonepine-games/harbor-hop", "Sprites/Promo/harbor_hop_icon",
         "Sprites/Promo/harbor_hop_banner"},
    };
    return settings;
}

}  // namespace rr
