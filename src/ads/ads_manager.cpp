/*
 * Picks an adaptor for each advert request and refreshes the mediation settings from a remote
 * endpoint. OnCreate reads the access key, then OnStart registers the instance, initialises the
 * adaptors and starts the fetch if there is an address. ShowAds narrows the adaptors to those
 * available and lets _adsSettings choose among them. The fetch replaces _adsSettings while the
 * game runs, so earlier requests are decided by the settings given at construction.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ads/ads_remote_settings.h"
#include "ads/ads_service.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/net/https_client.h"
#include "platform/storage/settings_store.h"
#include "progression/inventory_service.h"

namespace rr {

AdsManager* AdsManager::_instance = nullptr;
std::weak_ptr<void> AdsManager::_instanceLifetime;

AdsManager::AdsManager(AdsManagerSettings adsSettings, std::vector<AdsService*> adsServices)
    : _adsSettings(std::move(adsSettings)), _adsServices(std::move(adsServices)) {}

// The token expires with the manager's object, so a stale _instance is not handed out even if it
// has not been cleared.
AdsManager* AdsManager::Instance() { return _instanceLifetime.expired() ? nullptr : _instance; }

std::string AdsManager::AdsConfigUrl() {
    return AdsRemoteSettings::Current(platform::Engine::Current().Settings()).configUrl;
}

// Read once: a key stored later does not reach ApiKey or the request, although InitFromRemote
// reads the address afresh.
void AdsManager::OnCreate() { _androidKey = AdsRemoteSettings::Current(platform::Engine::Current().Settings()).accessKey; }

void AdsManager::OnStart() {
    // The topmost ancestor is the one kept across scene loads, and everything below it stays along
    // with the manager.
    platform::GameObject* root = &GetGameObject();
    while (root->Parent() != nullptr) root = root->Parent();
    platform::Engine::Current().DontDestroyOnLoad(*root);
    // The manager that starts last takes over the registration.
    _instance = this;
    _instanceLifetime = GetGameObject().LifetimeToken();
    for (AdsService* service : _adsServices) {
        if (service != nullptr) service->Init();
    }
    const AdsRemoteSettings remote = AdsRemoteSettings::Current(platform::Engine::Current().Settings());
    if (!remote.refusedUrl.empty()) {
        platform::Log::Error("The stored \"" + std::string(AdsRemoteSettings::kConfigUrlKey) + "\" is not used: " +
                             remote.refusedUrl);
    }
    // Without an address the cache file is not read either, and the settings from construction
    // stay in force.
    if (!remote.configUrl.empty()) StartRoutine(InitFromRemote());
}

void AdsManager::OnDestroy() {
    // An earlier manager going away must not clear the registration of one that replaced it.
    if (_instance == this) {
        _instance = nullptr;
        _instanceLifetime.reset();
    }
}

bool AdsManager::ShowAds(AdsType adsType, IAdsListener* listener) {
    if (adsType == AdsType::Intersitial) return false;
    std::vector<AdsService*> candidates;
    // The candidates keep the adaptors' order, which decides ties and the Sequence mode.
    for (AdsService* service : _adsServices) {
        if (service != nullptr && service->IsAdsAvailable(adsType)) candidates.push_back(service);
    }
    AdsService* chosen = _randomDraw ? _adsSettings.ServiceToShow(candidates, _randomDraw)
                                     : _adsSettings.ServiceToShow(candidates);
    // Reached with no adaptor available, or when none of the available ones is named in the
    // settings. The listener is not called in either case.
    if (chosen == nullptr) return false;
    chosen->ShowAds(adsType, listener);
    return true;
}

// Can be true while ShowAds returns false, because an available adaptor may have no entry in the
// settings.
bool AdsManager::IsAdsLoaded(AdsType adsType) const {
    return std::any_of(_adsServices.begin(), _adsServices.end(),
                       [adsType](AdsService* service) { return service != nullptr && service->IsAdsAvailable(adsType); });
}

int AdsManager::GetRewardValue() const { return InventoryService::Instance().CurrentRewardValue(); }

void AdsManager::HideAds(AdsType adsType) {
    for (AdsService* service : _adsServices) {
        if (service == nullptr) continue;
        service->HideAds(adsType);
        if (!IsBannerType(adsType)) continue;
        const auto relay = std::find_if(_bannerRelays.begin(), _bannerRelays.end(),
                                        [service](const BannerRelay& r) { return r.service == service; });
        // An adaptor whose relays were not attached, or are already detached, has nothing to undo.
        if (relay == _bannerRelays.end()) continue;
        service->OnBannerShow.Unsubscribe(relay->show);
        service->OnBannerHide.Unsubscribe(relay->hide);
        _bannerRelays.erase(relay);
    }
}

bool AdsManager::IsBannerShowed() const {
    return std::any_of(_adsServices.begin(), _adsServices.end(),
                       [](AdsService* service) { return service != nullptr && service->IsBannerShowed(); });
}

void AdsManager::BannerShow() {
    if (!OnBannerShow.Empty()) OnBannerShow.Raise();
}

void AdsManager::BannerHide() {
    if (!OnBannerHide.Empty()) OnBannerHide.Raise();
}

// The ids are kept because HideAds needs them to unsubscribe. Attach an adaptor once only: a
// second call would raise each of its notices twice.
void AdsManager::AttachBannerRelays(AdsService& service) {
    const platform::SubscriptionId show = service.OnBannerShow.Subscribe([this] { BannerShow(); });
    const platform::SubscriptionId hide = service.OnBannerHide.Subscribe([this] { BannerHide(); });
    _bannerRelays.push_back({&service, show, hide});
}

platform::Routine AdsManager::InitFromRemote() {
    const AdsRemoteSettings remote = AdsRemoteSettings::Current(platform::Engine::Current().Settings());
    platform::HttpsRequest request;
    request.url = remote.configUrl;
    request.headers = {{"Authorization", _androidKey}, {"Version", std::string(Version)}};
    request.caFile = remote.caFile;
    request.timeoutSeconds = _requestTimeoutSeconds;
    request.maxResponseBytes = kMaxConfigBytes;
    _fetchingRemote = true;
    // The local pointer keeps the operation alive across the wait, so its result can still be read
    // when the routine resumes.
    const std::shared_ptr<platform::HttpsOperation> operation = platform::HttpsClient::Current().Get(std::move(request));
    co_await operation;
    _fetchingRemote = false;
    if (operation->Succeeded()) {
        // An answer that arrives but cannot be parsed leaves the current settings in place. The
        // cache is not tried then; it serves only failed requests.
        if (std::optional<AdsManagerSettings> settings = AdsManagerSettings::FromJson(operation->Text())) {
            _adsSettings = std::move(*settings);
            // A host given for one run must not become what later runs fall back on.
            if (!remote.forThisRunOnly) AdsManagerSettings::ToFile(_adsSettings);
            platform::Log::Message("Ads settings replaced by the remote configuration");
        }
        co_return;
    }
    platform::Log::Error("Failed to init ads remote. Reason: " + operation->Error());
    // With no usable cache file the settings already in force stay.
    if (std::optional<AdsManagerSettings> cached = AdsManagerSettings::FromFile()) _adsSettings = std::move(*cached);
}

}  // namespace rr
