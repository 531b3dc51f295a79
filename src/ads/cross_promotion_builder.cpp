/*
 * Registers a new adaptor in both places the manager's choice depends on: its adaptor list and the
 * networks in its settings.
 */
#include "ads/cross_promotion_builder.h"

#include <algorithm>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/qor_ads_service.h"
#include "platform/objects/game_object.h"

namespace rr {

QorAdsService& AddCrossPromotion(AdsManager& manager) {
    QorAdsService& service = manager.GetGameObject().AddComponent<QorAdsService>();
    std::vector<AdsService*> services = manager.AdsServices();
    services.push_back(&service);
    manager.SetAdsServices(std::move(services));

    AdsManagerSettings settings = manager.AdsSettings();
    int order = 0;
    // One past the largest Order, starting from 0: orders 0 and 5 give 6, no networks give 0.
    for (const AdsManagerSettingsItem& item : settings.Networks) order = std::max(order, item.Order + 1);
    settings.Networks.push_back({service.NetworkName, order, 100});
    manager.SetAdsSettings(std::move(settings));
    return service;
}

}  // namespace rr
