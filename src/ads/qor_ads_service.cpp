#include "ads/qor_ads_service.h"

#include <exception>
#include <utility>

#include "ads/qor_ads.h"

namespace rr {

QorAdsService::QorAdsService(QorAdsServiceDef def)
    : AdsService(std::move(def.NetworkName)),
      _iosKey(std::move(def.IosKey)),
      _androidKey(std::move(def.AndroidKey)) {}

// The cross-promotion is the game's own code; whatever goes wrong in it must not reach the manager.
void QorAdsService::Init() {
    try {
        QorAds::Initialize(_androidKey);
    } catch (const std::exception&) {
    }
}

void QorAdsService::ShowAds(AdsType adsType, IAdsListener* listener) {
    _listener = AdsListenerRef(listener);
    if (adsType != AdsType::CrossPromo) return;
    try {
        if (QorAds::IsReady(adsType)) QorAds::Show(adsType, listener);
    } catch (const std::exception&) {
    }
}

void QorAdsService::HideAds(AdsType /*adsType*/) {}

bool QorAdsService::IsAdsAvailable(AdsType adsType) {
    return QorAds::IsReady(adsType);
}

}  // namespace rr
