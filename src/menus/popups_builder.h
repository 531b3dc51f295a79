#pragma once

#include <string>

namespace platform {
class Scene;
}

namespace rr {

class UIPopupManager;

// The store page the rate popup opens.
inline constexpr const char* kStorePageAndroid = "https://play.google.com/store/apps/details?id=com.ridgerunner.game";
inline constexpr const char* kStorePageIos = "https://apps.apple.com/app/ridgerunner";

/// Builds a menu scene's popups on their own canvas above the screen: the dimming backdrop, the
/// level and car purchase confirmations, the not-enough-coins warning, the message popup and the
/// rate offer, with the popup manager on the canvas object "PopupCanvas". Button objects:
/// "LevelConfirmOkButton", "LevelConfirmCancelButton", "CarConfirmOkButton", "CarConfirmCancelButton",
/// "LowMoneyOkButton", "MessageOkButton", "RateButton", "RateLaterButton", "RateNeverButton".
UIPopupManager& BuildPopups(platform::Scene& scene, int sortingOrder);

}  // namespace rr
