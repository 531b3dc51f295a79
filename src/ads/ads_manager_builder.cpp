/*
 * Puts the video adaptor on the object before the manager, whose constructor takes the adaptor's
 * pointer.
 */
#include "ads/ads_manager_builder.h"

#include <vector>

#include "ads/ads_manager.h"
#include "ads/video_ads_service.h"
#include "platform/objects/game_object.h"

namespace rr {

AdsManagerSettings DefaultAdsSettings() {
    AdsManagerSettings settings;
    settings.Version = "1.0";
    settings.Mode = AdsManagerMode::Waterfall;
    // The name comes from the adaptor's own definition because the settings find adaptors by exact
    // name; another spelling would leave this one unchosen.
    settings.Networks = {{VideoAdsServiceDef{}.NetworkName, 0, 100}};
    return settings;
}

AdsManager& BuildAdsManager(platform::GameObject& object) {
    VideoAdsService& video = object.AddComponent<VideoAdsService>();
    return object.AddComponent<AdsManager>(DefaultAdsSettings(), std::vector<AdsService*>{&video});
}

}  // namespace rr
