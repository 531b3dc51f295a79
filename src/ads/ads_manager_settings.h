#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class AdsService;

// How the mediation settings choose a network among the adaptors that can serve an advert.
enum class AdsManagerMode : std::int32_t {
    Waterfall = 0,  // the smallest Order wins; the earlier on a tie
    Ratio = 1,      // weighted random by Ratio
    Sequence = 2,   // the first candidate the settings name
};

// One network the mediation settings allow.
struct AdsManagerSettingsItem {
    std::string Name;  ///< matches an adaptor's NetworkName exactly (case-sensitive)
    int Order = 0;     ///< Waterfall priority; the smallest wins
    int Ratio = 100;   ///< Ratio weight

    bool operator==(const AdsManagerSettingsItem&) const = default;
};

// The mediation settings: which networks may serve adverts and how one is chosen.
//
// Cache file: "adsmanager.bin" in the data directory holds the last settings fetched from the remote
// configuration, as one object graph in the MS-NRBF record format: a root of class
// `AdsManagerSettings` (members Version: string, Mode: Int32 value of the mode, Timer: Int32, Networks:
// a System.Collections.Generic.List`1 of AdsManagerSettingsItem, itself _items: an
// AdsManagerSettingsItem[] array of item references, _size, _version) and items of class
// `AdsManagerSettingsItem` (Name: string, Order, Ratio: Int32), all in the library "Ridgerunner".
struct AdsManagerSettings {
    /// Draws a uniform integer from min to maxInclusive, both ends included.
    using RandomDraw = std::function<int(int min, int maxInclusive)>;

    std::string Version;                          ///< configuration version text; carried, never compared
    AdsManagerMode Mode = AdsManagerMode::Waterfall;
    int Timer = 0;                                ///< seconds between two interstitials; nothing reads it
    std::vector<AdsManagerSettingsItem> Networks; ///< the allowed networks, in order

    bool operator==(const AdsManagerSettings&) const = default;

    /// The adaptor to show an advert, chosen among the available ones (in the manager's order) by Mode;
    /// nullptr when none is named by Networks. An adaptor is matched by the first item with its name.
    AdsService* ServiceToShow(const std::vector<AdsService*>& availableAdsServices) const;
    /// The same with the Ratio draw made by draw (platform::Random::Range by default).
    AdsService* ServiceToShow(const std::vector<AdsService*>& availableAdsServices, const RandomDraw& draw) const;

    /// The settings in this JSON text (members "Version", "Mode", "Timer", "Networks" with "Name",
    /// "Order", "Ratio"; missing members keep their defaults), or none, with a logged error, when the
    /// text is not valid JSON or a member has the wrong type.
    static std::optional<AdsManagerSettings> FromJson(std::string_view jsonString);

    /// The running engine's cache file: its data directory / "adsmanager.bin".
    static std::filesystem::path CacheFile();
    /// The settings in the cache file; none when there is no file (silently) and when it cannot be read
    /// or holds anything else (with a logged error).
    static std::optional<AdsManagerSettings> FromFile();
    static std::optional<AdsManagerSettings> FromFile(const std::filesystem::path& file);
    /// Writes the cache file (atomically: a failure leaves the old file whole). A failure is logged.
    static void ToFile(const AdsManagerSettings& adsSettings);
    static void ToFile(const AdsManagerSettings& adsSettings, const std::filesystem::path& file);

    /// The settings as the cache file's bytes, and back (none, with the reason, for anything else).
    static std::string ToBytes(const AdsManagerSettings& adsSettings);
    static std::optional<AdsManagerSettings> FromBytes(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace rr
