/*
 * Finds the current language in the list, steps to the next one, stores its code and then switches
 * to it.
 */
#include "menus/ui_change_language_button.h"

#include <algorithm>

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"

namespace rr {

void UIChangeLanguageButton::ChangeNextLanguage() {
    if (langList.empty()) return;
    platform::Engine& engine = platform::Engine::Current();
    platform::Localization& localization = engine.GetLocalization();
    const auto found = std::find(langList.begin(), langList.end(), localization.CurrentLanguage());
    // With {"en", "ru"}, "en" has index 0 and leads to "ru"; "ru" is the last and wraps to "en";
    // an unlisted "de" gives −1 and also leads to "en".
    const std::ptrdiff_t index = found == langList.end() ? -1 : found - langList.begin();
    const std::size_t next = index >= 0 && static_cast<std::size_t>(index) + 1 < langList.size()
                                 ? static_cast<std::size_t>(index) + 1
                                 : 0;
    const std::string code = langList[next];
    engine.Settings().SetString(kLanguageKey, code);
    localization.SetLanguage(code);
}

}  // namespace rr
