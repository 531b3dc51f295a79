#pragma once

#include <string>
#include <string_view>

#include "menus/ui_popup_controller.h"

namespace rr {

// Offers to rate the game in the store. The player's answer is kept under "RatePopupStatus":
// "Done" after going to the store page, "Never" to stop the offers, "Later" to be asked again 12
// finished runs from now ("RatePopupCount").
class UIRatePopupController final : public UIPopupController {
public:
    static constexpr std::string_view kStatusKey = "RatePopupStatus";
    static constexpr std::string_view kCountKey = "RatePopupCount";
    static constexpr int kLaterRuns = 12;  ///< finished runs until the next offer after "Later"

    UIRatePopupController(std::string urliOS, std::string urlAndroid)
        : _urliOS(std::move(urliOS)), _urlAndroid(std::move(urlAndroid)) {}

    /// The store-page address opened by Rate.
    const std::string& RateUrl() const { return _urlAndroid; }

    /// Closes at once, stores "Done" and opens the store page.
    void Rate();
    /// Stores "Never" and closes.
    void Never();
    /// Stores "Later", moves the next offer 12 finished runs on, and closes.
    void Later();

private:
    std::string _urliOS;      // the other mobile store's page; not read
    std::string _urlAndroid;  // the store page opened
};

}  // namespace rr
