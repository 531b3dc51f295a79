#pragma once

#include <memory>
#include <string>

#include "ads/ads_service.h"

namespace platform {
class AdNetwork;
}

namespace rr {

// What a VideoAdsService is made with (the values set in the scene).
struct VideoAdsServiceDef {
    std::string NetworkName = "Video";     ///< the name the mediation settings use for this adaptor
    std::string IosKey = "ridgerunner";    ///< second game id; this platform uses AndroidKey
    std::string AndroidKey = "ridgerunner";  ///< the game id registered with the ad network
    bool TestMode = true;                  ///< start the ad network in test mode
};

// The adaptor for the ad network: serves rewarded video from the placement "rewardedVideo" and tells
// its listener "finished" when a video was watched to the end. Failures of the network are logged and
// answered with "no advert".
class VideoAdsService final : public AdsService {
public:
    /// The ad network's placement for rewarded video.
    static constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
    /// The state reported for a video watched to the end.
    static constexpr const char* kFinishedState = "finished";

    explicit VideoAdsService(VideoAdsServiceDef def = {});

    /// Starts the running engine's ad network with the game id and test mode, when the device is supported.
    void Init() override;
    /// Keeps the listener (for every kind); for Reward with the placement ready, shows it.
    void ShowAds(AdsType adsType, IAdsListener* listener) override;
    /// Does nothing: this adaptor shows no banners.
    void HideAds(AdsType adsType) override;
    /// For Reward, whether the placement is ready; false for every other kind.
    bool IsAdsAvailable(AdsType adsType) override;
    bool IsBannerShowed() override { return _isBannerShowed; }

private:
    AdsListenerRef _listener;  // of the latest ShowAds; a result reaches it only while it lives
    std::string _iosKey;
    std::string _androidKey;
    bool _testMode = true;
    bool _isBannerShowed = false;
    platform::AdNetwork* _network = nullptr;  // the engine's network, once Init found it supported
    std::shared_ptr<const char> _lifetime = std::make_shared<const char>('\0');  // a late result finds this adaptor gone
};

}  // namespace rr
