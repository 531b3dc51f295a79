/*
 * Links the ads interface to the engine's ad network for rewarded video. Init stores the network
 * pointer only after a successful start, and ShowAds and IsAdsAvailable treat a null pointer as no
 * advert, so both may be called before Init or after it failed. Exceptions from the network are
 * logged here and do not reach the caller.
 */
#include "ads/video_ads_service.h"

#include <exception>
#include <memory>
#include <utility>

#include "platform/log/log.h"
#include "platform/services/ad_network.h"

namespace rr {

VideoAdsService::VideoAdsService(VideoAdsServiceDef def)
    : AdsService(std::move(def.NetworkName)),
      _iosKey(std::move(def.IosKey)),
      _androidKey(std::move(def.AndroidKey)),
      _testMode(def.TestMode) {}

void VideoAdsService::Init() {
    try {
        platform::AdNetwork& network = platform::AdNetwork::Current();
        if (!network.IsSupported()) return;
        network.Initialize(_androidKey, _testMode);
        // Set last: if Initialize throws, the pointer stays as it was.
        _network = &network;
    } catch (const std::exception& exception) {
        platform::Log::Exception(exception, "The ad network could not start");
    }
}

void VideoAdsService::ShowAds(AdsType adsType, IAdsListener* listener) {
    // Replaced even when the request is then turned down, so a video already running reports to
    // the newest listener.
    _listener = AdsListenerRef(listener);
    if (adsType != AdsType::Reward || _network == nullptr) return;
    try {
        if (!_network->IsReady(kRewardedVideoPlacement)) return;
        platform::AdShowOptions options;
        options.resultCallback = [this, lifetime = std::weak_ptr<const char>(_lifetime)](platform::AdShowResult result) {
            // The lifetime is tested before any member is touched, since the callback may outlive
            // this adaptor. Results other than Finished are dropped without telling the listener.
            if (lifetime.expired() || result != platform::AdShowResult::Finished) return;
            if (IAdsListener* current = _listener.Get()) current->OnAdsCompleted(AdsType::Reward, kFinishedState);
        };
        _network->Show(kRewardedVideoPlacement, std::move(options));
    } catch (const std::exception& exception) {
        platform::Log::Exception(exception, "The ad network could not show a rewarded video");
    }
}

void VideoAdsService::HideAds(AdsType /*adsType*/) {}

bool VideoAdsService::IsAdsAvailable(AdsType adsType) {
    if (adsType != AdsType::Reward || _network == nullptr) return false;
    try {
        return _network->IsReady(kRewardedVideoPlacement);
    } catch (const std::exception& exception) {
        platform::Log::Exception(exception, "The ad network could not tell whether a video is ready");
        return false;
    }
}

}  // namespace rr
