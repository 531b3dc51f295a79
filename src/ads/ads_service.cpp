#include "ads/ads_service.h"

namespace rr {

namespace {

// Raises an event once for everyone subscribed, then forgets them. A call made from one of the
// handlers does nothing: the outer call is still delivering, so no subscription fires twice.
void RaiseOnce(platform::Event<>& event, bool& raising) {
    if (raising || event.Empty()) return;
    raising = true;
    event.Raise();
    event.Clear();
    raising = false;
}

}  // namespace

void AdsService::InvokeBannerShow() { RaiseOnce(OnBannerShow, _raisingBannerShow); }

void AdsService::InvokeBannerHide() { RaiseOnce(OnBannerHide, _raisingBannerHide); }

}  // namespace rr
