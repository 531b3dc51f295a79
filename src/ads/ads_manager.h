#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_manager_settings.h"
#include "ads/ads_type.h"
#include "ads/i_ads_listener.h"
#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

namespace rr {

class AdsService;

// The single entry point through which the game asks for an advert. It asks its adaptors, in order,
// which can serve the advert now and lets its mediation settings choose one of them. Interstitials are
// always declined.
//
// The settings and the adaptors are set when the manager's object is built (the adaptors live on that
// object or its children). The settings can be replaced by a configuration fetched from the remote
// endpoint (InitFromRemote), which runs once at start when "AdsConfigUrl" is set (see
// AdsRemoteSettings) and needs the engine's HTTPS client (platform::HttpsClient::AddTo at start-up).
class AdsManager final : public platform::Component {
public:
    /// The protocol version sent with each configuration request.
    static constexpr std::string_view Version = "1.0";
    /// The longest configuration answer accepted, in bytes.
    static constexpr std::size_t kMaxConfigBytes = 256 * 1024;

    explicit AdsManager(AdsManagerSettings adsSettings = {}, std::vector<AdsService*> adsServices = {});

    /// The manager registered when it started; nullptr before that and once it is gone.
    static AdsManager* Instance();
    /// Always true.
    static bool IsAdsEnabled() { return true; }
    /// The configuration endpoint in force (command line, else the stored setting); empty: none.
    static std::string AdsConfigUrl();

    /// Asks for an advert; true when an adaptor was told to show one. The listener goes to that adaptor,
    /// which reports the end of the advert to it.
    bool ShowAds(AdsType adsType, IAdsListener* listener);
    /// True when some adaptor can serve adsType now (the settings are not consulted).
    bool IsAdsLoaded(AdsType adsType) const;
    /// The coins a rewarded advert is worth: the inventory's current reward value.
    int GetRewardValue() const;
    /// Tells every adaptor to hide adsType; for banners also detaches the banner relays from it.
    void HideAds(AdsType adsType);
    /// True when some adaptor has a banner on screen.
    bool IsBannerShowed() const;
    /// The access key sent to the configuration endpoint.
    const std::string& ApiKey() const { return _androidKey; }

    platform::Event<> OnBannerShow;
    platform::Event<> OnBannerHide;
    /// Relays an adaptor's banner-shown notice as OnBannerShow.
    void BannerShow();
    /// Relays an adaptor's banner-hidden notice as OnBannerHide.
    void BannerHide();
    /// Subscribes the relays to an adaptor's banner events (until HideAds of a banner kind).
    void AttachBannerRelays(AdsService& service);

    /// Fetches the remote configuration and puts it in force (and in the cache file); on a network
    /// error falls back to the cache file. A routine across frames; start it with StartRoutine.
    platform::Routine InitFromRemote();
    /// True while InitFromRemote waits for the endpoint.
    bool IsFetchingRemote() const { return _fetchingRemote; }

    const AdsManagerSettings& AdsSettings() const { return _adsSettings; }
    void SetAdsSettings(AdsManagerSettings adsSettings) { _adsSettings = std::move(adsSettings); }
    const std::vector<AdsService*>& AdsServices() const { return _adsServices; }
    void SetAdsServices(std::vector<AdsService*> adsServices) { _adsServices = std::move(adsServices); }
    /// Replaces the Ratio mode's random draw (platform::Random::Range by default).
    void SetRandomDraw(AdsManagerSettings::RandomDraw draw) { _randomDraw = std::move(draw); }
    /// Seconds of wall time a configuration request may take; 10 by default.
    void SetRequestTimeout(float seconds) { _requestTimeoutSeconds = seconds; }

private:
    struct BannerRelay {
        AdsService* service;
        platform::SubscriptionId show;
        platform::SubscriptionId hide;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static AdsManager* _instance;
    static std::weak_ptr<void> _instanceLifetime;  // of _instance's object
    std::string _iosKey;      // second access key; this platform uses _androidKey (none is stored)
    std::string _androidKey;  // from the stored setting "AdsAccessKey" (or the command line)
    AdsManagerSettings _adsSettings;
    std::vector<AdsService*> _adsServices;
    std::vector<BannerRelay> _bannerRelays;
    AdsManagerSettings::RandomDraw _randomDraw;
    float _requestTimeoutSeconds = 10.0f;
    bool _fetchingRemote = false;
};

}  // namespace rr
