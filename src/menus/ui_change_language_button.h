#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"

namespace rr {

// Switches the interface to the next language of its list and stores the choice under "lang", which
// the start-up reads. Bind ChangeNextLanguage to a button.
class UIChangeLanguageButton final : public platform::Component {
public:
    static constexpr std::string_view kLanguageKey = "lang";

    /// The languages in switching order.
    std::vector<std::string> langList{"en", "ru"};

    /// The language after the current one (the first after the last, and for one not in the list);
    /// stores it and switches to it.
    void ChangeNextLanguage();
};

}  // namespace rr
