#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Resources;

// Interface text by key, one table per language.
//
// Tables are <assets>/Localization/<code>.json, each a flat JSON object of key -> UTF-8 text
// ({"Loading": "Загрузка..."}); the file name without ".json" is the language code ("en", "ru").
// All tables are read when the object is made; a table that is not valid JSON or not an object is
// logged and left out, and an entry whose value is not a string is logged and skipped. English
// ("en") is the default and the language at start. Not thread-safe: the main thread owns it.
// Not copyable: handlers and returned text references point into it.
class Localization {
public:
    // Reads every table under <resources root>/Localization/.
    explicit Localization(const Resources& resources);

    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The codes of the tables found: "en" first when present, the rest in alphabetical order.
    std::vector<std::string> SupportedLanguages() const;

    // True when a table for this code was found (exact, case-sensitive match).
    bool IsSupported(std::string_view code) const;

    // The default language code: "en".
    std::string DefaultLanguage() const;

    // The first of the device's preferred languages (SDL_GetPreferredLocales) that is supported,
    // "language-COUNTRY" tried before "language" (case-insensitive); the default language when the
    // device names none (as under LANG=C.UTF-8) or none is supported. Needs no SDL_Init.
    std::string DeviceLanguage() const;

    // The code of the language whose text Text returns.
    const std::string& CurrentLanguage() const { return _current; }

    // Switches to a supported language and, when it differs from the current one, calls the
    // language-changed handlers; returns false and changes nothing for an unsupported code.
    bool SetLanguage(std::string_view code);

    // The text of key in the current language. A missing key returns the key itself and logs
    // "Missing localisation key '<key>' for '<lang>'" once per key and language. The reference stays
    // valid for this object's lifetime.
    const std::string& Text(std::string_view key) const;

    // Registers a handler called after each change of the current language; returns its id
    // (positive). Handlers run in registration order and may remove themselves or others.
    int AddLanguageChangedHandler(std::function<void()> handler);

    // Unregisters the handler with this id; an unknown id does nothing.
    void RemoveLanguageChangedHandler(int id);

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    void LoadTable(const std::string& code, const std::filesystem::path& file);

    std::map<std::string, Table, std::less<>> _tables;
    std::string _current;
    mutable std::map<std::string, std::set<std::string, std::less<>>, std::less<>> _missingKeys;
    std::vector<std::pair<int, std::function<void()>>> _handlers;
    int _nextHandlerId = 1;
};

}  // namespace platform
