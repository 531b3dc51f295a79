#pragma once

#include <string>

#include "ads/ads_service.h"

namespace rr {

// What a QorAdsService is made with (the values set in the scene).
struct QorAdsServiceDef {
    std::string NetworkName = "QorAds";      ///< the name the mediation settings use for this adaptor
    std::string IosKey = "ridgerunner";      ///< second key; this platform uses AndroidKey
    std::string AndroidKey = "ridgerunner";  ///< the key handed to QorAds::Initialize
};

// The adaptor for the house cross-promotion (QorAds): serves CrossPromo only and never a banner.
class QorAdsService final : public AdsService {
public:
    explicit QorAdsService(QorAdsServiceDef def = {});

    /// Initialises the cross-promotion with the key.
    void Init() override;
    /// Keeps the listener; for CrossPromo shows the house advert.
    void ShowAds(AdsType adsType, IAdsListener* listener) override;
    /// Does nothing.
    void HideAds(AdsType adsType) override;
    /// True exactly for CrossPromo.
    bool IsAdsAvailable(AdsType adsType) override;
    /// False: no banners.
    bool IsBannerShowed() override { return false; }

private:
    AdsListenerRef _listener;  // of the latest ShowAds; the house advert reports nothing
    std::string _iosKey;
    std::string _androidKey;
};

}  // namespace rr
