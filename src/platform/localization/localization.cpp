/*
 * Loads one text table per language file at construction, then answers key lookups from the table
 * of the current language. The tables do not change after the constructor, which is what lets Text
 * hand out references into them. DeviceLanguage only suggests a code; a caller has to pass it to
 * SetLanguage, which switches and then runs the registered handlers.
 */
#include "platform/localization/localization.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"

namespace platform {
namespace {

constexpr std::string_view kDefaultLanguage = "en";
constexpr std::string_view kTablesFolder = "Localization";

std::string Lowercase(std::string_view text) {
    std::string result(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 would become where char is signed.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The device's preferred languages, most preferred first, each as "language-COUNTRY" (when SDL
// gives a country) and then "language".
std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return result;
    // SDL ends the array with an entry whose language is null; the array is a single allocation,
    // so one SDL_free releases it all.
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
        if (locale->country != nullptr) {
            result.push_back(std::string(locale->language) + "-" + locale->country);
        }
        result.emplace_back(locale->language);
    }
    SDL_free(locales);
    return result;
}

}  // namespace

Localization::Localization(const Resources& resources) : _current(kDefaultLanguage) {
    const std::filesystem::path folder = resources.Root() / kTablesFolder;
    std::error_code error;
    // The error_code overloads report failures without throwing: with a missing folder, error is
    // set, the body never runs and _tables stays empty.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(error)) continue;
        LoadTable(file.stem().string(), file);
    }
    if (_tables.empty()) {
        Log::Error("No localisation tables found in '" + folder.string() + "'; text keys will show as keys");
    }
}

void Localization::LoadTable(const std::string& code, const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFileText(file, kContentFileMaxBytes);
    // This reason stands when the file gives no text; ParseJson gets a pointer to it for a reason
    // of its own.
    std::string error = "cannot be read";
    const std::optional<Json> json = text ? ParseJson(*text, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        if (json) error = "the top level is not an object";
        Log::Error("Localisation table '" + file.string() + "' left out: " + error);
        return;
    }
    Table table;
    for (const auto& [key, value] : json->items()) {
        if (!value.is_string()) {
            Log::Error("Localisation table '" + file.string() + "': key '" + key +
                       "' skipped, its value is a " + value.type_name() + ", not a string");
            continue;
        }
        table.emplace(key, value.get<std::string>());
    }
    // A table is stored even if every entry was skipped, so its language still counts as
    // supported.
    _tables.insert_or_assign(code, std::move(table));
}

std::vector<std::string> Localization::SupportedLanguages() const {
    std::vector<std::string> codes;
    // The map is sorted by code, so the default is taken out and put first: "de", "en", "ru" gives
    // "en", "de", "ru".
    if (IsSupported(kDefaultLanguage)) codes.emplace_back(kDefaultLanguage);
    for (const auto& [code, table] : _tables) {
        if (code != kDefaultLanguage) codes.push_back(code);
    }
    return codes;
}

bool Localization::IsSupported(std::string_view code) const {
    return _tables.find(code) != _tables.end();
}

std::string Localization::DefaultLanguage() const {
    return std::string(kDefaultLanguage);
}

std::string Localization::DeviceLanguage() const {
    // The device's order decides, not the order of the tables. With preferences "pt-BR", "pt",
    // "en" and tables "en" and "pt", "pt-br" matches nothing, then "pt" matches and is returned
    // before "en" is tried. The table's own spelling is returned, because IsSupported is
    // case-sensitive.
    for (const std::string& preferred : PreferredLanguages()) {
        const std::string wanted = Lowercase(preferred);
        for (const auto& [code, table] : _tables) {
            if (Lowercase(code) == wanted) return code;
        }
    }
    return DefaultLanguage();
}

bool Localization::SetLanguage(std::string_view code) {
    if (!IsSupported(code)) return false;
    if (_current == code) return true;
    // Set before the handlers run, so a handler that calls Text already gets the new language.
    _current = std::string(code);
    // A handler may add or remove handlers: call a snapshot, skipping any removed meanwhile.
    const auto snapshot = _handlers;
    for (const auto& [id, handler] : snapshot) {
        const bool registered = std::any_of(_handlers.begin(), _handlers.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (registered) handler();
    }
    return true;
}

const std::string& Localization::Text(std::string_view key) const {
    if (const auto table = _tables.find(_current); table != _tables.end()) {
        if (const auto found = table->second.find(key); found != table->second.end()) return found->second;
    }
    // There is no fallback to the default language: the key itself is returned. It is kept in a
    // set, whose elements never move, so the reference stays valid after more keys are added, and
    // a failed insert means this key was already logged for this language.
    auto& missing = _missingKeys[_current];
    auto [entry, inserted] = missing.emplace(key);
    if (inserted) {
        Log::Error("Missing localisation key '" + std::string(key) + "' for '" + _current + "'");
    }
    return *entry;
}

int Localization::AddLanguageChangedHandler(std::function<void()> handler) {
    const int id = _nextHandlerId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void Localization::RemoveLanguageChangedHandler(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
