#pragma once

#include <string>
#include <utility>

#include "ads/ads_type.h"
#include "ads/i_ads_listener.h"
#include "platform/core/event.h"
#include "platform/objects/component.h"

namespace rr {

// The common face of one advert source (an adaptor), through which the mediation manager asks every
// source the same questions. Adaptors live on the manager's object or its children, as long as it.
class AdsService : public platform::Component {
public:
    explicit AdsService(std::string networkName = {}) : NetworkName(std::move(networkName)) {}

    /// The name under which the mediation settings refer to this adaptor (compared exactly).
    std::string NetworkName;
    /// A banner of this adaptor has appeared.
    platform::Event<> OnBannerShow;
    /// A banner of this adaptor has gone.
    platform::Event<> OnBannerHide;

    /// Prepares the source; called once by the manager when it starts.
    virtual void Init() = 0;
    /// Shows an advert of adsType and reports its end to listener.
    virtual void ShowAds(AdsType adsType, IAdsListener* listener) = 0;
    /// Takes an advert of adsType off the screen.
    virtual void HideAds(AdsType adsType) = 0;
    /// Whether an advert of adsType can be shown now.
    virtual bool IsAdsAvailable(AdsType adsType) = 0;
    /// Whether a banner of this adaptor is on screen.
    virtual bool IsBannerShowed() = 0;

    /// Raises OnBannerShow, then removes all its subscribers: each subscription fires at most once.
    void InvokeBannerShow();
    /// Raises OnBannerHide, then removes all its subscribers.
    void InvokeBannerHide();

private:
    bool _raisingBannerShow = false;
    bool _raisingBannerHide = false;
};

}  // namespace rr
