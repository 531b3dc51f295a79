#pragma once

#include <string>

#include "menus/ui_base_button.h"

namespace rr {

// Opens a web address in the system's browser (http and https addresses only).
class UIGotoUrlButton final : public UIBaseButton {
public:
    UIGotoUrlButton(std::string url, std::string urliOS, std::string urlAndroid)
        : _url(std::move(url)), _urliOS(std::move(urliOS)), _urlAndroid(std::move(urlAndroid)) {}

    /// The address opened: the Android store address when set, else the general one.
    const std::string& TargetUrl() const { return _urlAndroid.empty() ? _url : _urlAndroid; }

private:
    void OnClick(const platform::ui::PointerEvent& event) override;

    std::string _url;
    std::string _urliOS;  // the other mobile store's address; not read
    std::string _urlAndroid;
};

}  // namespace rr
