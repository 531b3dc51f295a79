/*
 * Stores the player's answer to the rate offer, which decides whether it appears again, and closes
 * the popup.
 */
#include "menus/ui_rate_popup_controller.h"

#include "platform/ui/open_url.h"
#include "progression/app_stat.h"

namespace rr {

void UIRatePopupController::Rate() {
    HideInstantly();
    AppStat::SetStringValue(kStatusKey, "Done");
    platform::OpenUrl(RateUrl());
}

void UIRatePopupController::Never() {
    AppStat::SetStringValue(kStatusKey, "Never");
    Hide();
}

void UIRatePopupController::Later() {
    AppStat::SetStringValue(kStatusKey, "Later");
    // Counted from now: at 20 finished sessions the new threshold is 32.
    AppStat::SetIntCounter(kCountKey, AppStat::CompletedGameplaySessions() + kLaterRuns);
    Hide();
}

}  // namespace rr
