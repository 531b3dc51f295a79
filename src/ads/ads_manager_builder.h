#pragma once

#include "ads/ads_manager_settings.h"

namespace platform {
class GameObject;
}

namespace rr {

class AdsManager;

/// The mediation settings the game ships with: the video adaptor ("Video") allowed, by waterfall.
AdsManagerSettings DefaultAdsSettings();

/// Puts the ads manager and its adaptors (the rewarded-video adaptor) on this object of the services
/// scene. The manager marks its object to survive scene loads when it starts. The engine's ad network
/// and HTTPS client are best added at start-up (platform::AdNetwork::AddTo, platform::HttpsClient::AddTo).
AdsManager& BuildAdsManager(platform::GameObject& object);

}  // namespace rr
