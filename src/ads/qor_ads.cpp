/*
 * Keeps one registered QorAds component and shows the house advert through it. Initialize and Show
 * go through Instance, which makes the component on demand; ShowAds then instantiates the frame
 * template and hands the new copy the first app of the settings.
 */
#include "ads/qor_ads.h"

#include <utility>

#include "ads/ads_frame_controller.h"
#include "platform/log/log.h"
#include "platform/objects/game_object.h"

namespace rr {

QorAds* QorAds::_instance = nullptr;
std::weak_ptr<void> QorAds::_instanceLifetime;

QorAds::QorAds(QorAdsSettings settings, platform::ObjectTemplate adsFullFrame)
    : _settings(std::move(settings)), _adsFullFrame(std::move(adsFullFrame)) {}

QorAds& QorAds::Instance() {
    // The pointer alone is not enough: the token also tells when the object is gone, and a new
    // instance is then made.
    if (_instance == nullptr || _instanceLifetime.expired()) {
        QorAds& made = platform::Engine::Current().CreateObject("QorAds").AddComponent<QorAds>();
        // Made inside a lifecycle batch (a scene being built) the component is not created yet.
        if (_instance != &made) made.Register();
    }
    return *_instance;
}

void QorAds::Initialize(std::string_view key) {
    Instance().Init(key);
}

bool QorAds::IsReady(AdsType adsType) {
    return adsType == AdsType::CrossPromo;
}

void QorAds::Show(AdsType adsType, IAdsListener* listener) {
    Instance().ShowAds(adsType, listener);
}

void QorAds::Init(std::string_view /*key*/) {}

void QorAds::OnCreate() {
    Register();
}

// Runs from OnCreate and, inside a batch, already from Instance; a repeat stores the same values.
// A later component takes the place of an earlier one.
void QorAds::Register() {
    _instance = this;
    _instanceLifetime = GetGameObject().LifetimeToken();
    platform::Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void QorAds::OnDestroy() {
    // A component already replaced by a later one must not clear the newer registration.
    if (_instance == this) {
        _instance = nullptr;
        _instanceLifetime.reset();
    }
}

void QorAds::ShowAds(AdsType adsType, IAdsListener* /*listener*/) {
    if (adsType != AdsType::CrossPromo) return;
    if (_settings.AppsSettings.empty()) {
        platform::Log::Error("The house advert list is empty; no cross-promotion is shown");
        return;
    }
    platform::Engine& engine = platform::Engine::Current();
    platform::GameObject& copy = engine.Instantiate(_adsFullFrame);
    AdsFrameController* frame = copy.GetComponentInChildren<AdsFrameController>(true);
    if (frame == nullptr) {
        platform::Log::Error("The house advert template '" + _adsFullFrame.name +
                             "' has no frame; nothing is shown");
        // The copy already exists by now, so it is removed rather than left behind without a
        // frame.
        engine.Destroy(copy);
        return;
    }
    frame->Show(_settings.AppsSettings.front());
}

}  // namespace rr
