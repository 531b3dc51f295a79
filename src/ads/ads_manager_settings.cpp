/*
 * Reads mediation settings from JSON and uses them to choose one of the adaptors available.
 * ServiceToShow matches adaptors to Networks entries by name, lets Mode pick an entry, and goes
 * back by name to the adaptor. FromJson is all or nothing: it fills a local object and returns it
 * only when the whole text was accepted, so a half-read configuration does not reach the caller.
 */
#include "ads/ads_manager_settings.h"

#include <algorithm>
#include <climits>

#include "ads/ads_service.h"
#include "platform/core/random.h"
#include "platform/log/log.h"
#include "platform/serial/json.h"

namespace rr {

namespace {

// When names repeat, the first entry counts. The pointer leads into the given vector and is valid
// only while that stays unchanged.
const AdsManagerSettingsItem* FirstItemNamed(const std::vector<AdsManagerSettingsItem>& items, const std::string& name) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.Name == name; });
    return it == items.end() ? nullptr : &*it;
}

// The item a ratio draw lands on: the first whose running total of ratios reaches the drawn number.
// Sums are kept in 64 bits so large ratios cannot overflow; the draw's range is clamped to int.
const AdsManagerSettingsItem* PickByRatio(const std::vector<const AdsManagerSettingsItem*>& items,
                                          const AdsManagerSettings::RandomDraw& draw) {
    std::int64_t sum = 0;
    for (const auto* item : items) sum += item->Ratio;
    // With ratios 70 and 30 the draw is asked for 0 to 100. A 70 lands on the first entry, as 70
    // >= 70; a 71 passes it and lands on the second, whose running total is 100.
    const int drawn = draw(0, static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
    std::int64_t total = 0;
    for (const auto* item : items) {
        total += item->Ratio;
        if (total >= drawn) return item;
    }
    // A draw function may return more than the sum, and then no total reaches it. The list is not
    // empty here, since ServiceToShow returns earlier if it is.
    return items.front();
}

bool ReadItem(const platform::Json& json, AdsManagerSettingsItem& item, std::string& error) {
    if (!json.is_object()) {
        error = "each of 'Networks' must be an object";
        return false;
    }
    // Reading stops at the first member that fails, so the error tells of that one.
    return platform::ReadMember(json, "Name", item.Name, &error) && platform::ReadMember(json, "Order", item.Order, &error) &&
           platform::ReadMember(json, "Ratio", item.Ratio, &error);
}

bool ReadSettings(const platform::Json& json, AdsManagerSettings& settings, std::string& error) {
    if (!json.is_object()) {
        error = "the configuration is not a JSON object";
        return false;
    }
    int mode = static_cast<int>(settings.Mode);
    if (!platform::ReadMember(json, "Version", settings.Version, &error) || !platform::ReadMember(json, "Mode", mode, &error) ||
        !platform::ReadMember(json, "Timer", settings.Timer, &error)) {
        return false;
    }
    // The number is not checked against the known modes. One that matches none of them reaches the
    // default branch of ServiceToShow and acts like Sequence.
    settings.Mode = static_cast<AdsManagerMode>(mode);
    const platform::Json* networks = platform::FindMember(json, "Networks");
    // A configuration without networks is accepted, and no entries are added.
    if (networks == nullptr) return true;
    if (!networks->is_array()) {
        error = "member 'Networks' must be an array";
        return false;
    }
    for (const platform::Json& entry : *networks) {
        AdsManagerSettingsItem item;
        // A single bad entry refuses the whole configuration.
        if (!ReadItem(entry, item, error)) return false;
        settings.Networks.push_back(std::move(item));
    }
    return true;
}

}  // namespace

AdsService* AdsManagerSettings::ServiceToShow(const std::vector<AdsService*>& availableAdsServices) const {
    return ServiceToShow(availableAdsServices, [](int min, int max) { return platform::Random::Range(min, max); });
}

AdsService* AdsManagerSettings::ServiceToShow(const std::vector<AdsService*>& availableAdsServices,
                                              const RandomDraw& draw) const {
    std::vector<const AdsManagerSettingsItem*> items;
    // The entries are gathered in the order of the adaptors, not that of Networks. An adaptor
    // without an entry is left out, which is how the settings exclude it.
    for (const AdsService* service : availableAdsServices) {
        if (service == nullptr) continue;
        if (const AdsManagerSettingsItem* item = FirstItemNamed(Networks, service->NetworkName)) items.push_back(item);
    }
    if (items.empty()) return nullptr;

    const AdsManagerSettingsItem* pick = items.front();
    switch (Mode) {
        case AdsManagerMode::Waterfall:
            for (const auto* item : items) {
                // The lowest Order wins, and the strict comparison leaves a tie to the earlier
                // adaptor: orders 2, 1, 1 pick the second.
                if (item->Order < pick->Order) pick = item;
            }
            break;
        case AdsManagerMode::Ratio:
            pick = PickByRatio(items, draw);
            break;
        // Sequence keeps the first entry, that of the first available adaptor the settings name.
        case AdsManagerMode::Sequence:
        default:
            break;
    }
    // If two adaptors share the picked name, the first of them is returned.
    const auto chosen = std::find_if(availableAdsServices.begin(), availableAdsServices.end(),
                                     [&](const AdsService* service) { return service != nullptr && service->NetworkName == pick->Name; });
    return chosen == availableAdsServices.end() ? nullptr : *chosen;
}

std::optional<AdsManagerSettings> AdsManagerSettings::FromJson(std::string_view jsonString) {
    std::string error;
    const std::optional<platform::Json> json = platform::ParseJson(jsonString, &error);
    AdsManagerSettings settings;
    // Both kinds of failure, text that is not JSON and members that do not fit, end in the one log
    // line below.
    if (json && ReadSettings(*json, settings, error)) return settings;
    platform::Log::Error("Failed to parse the ads configuration: " + error);
    return std::nullopt;
}

}  // namespace rr
