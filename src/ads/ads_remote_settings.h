#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
class SettingsStore;
}

namespace rr {

// Where and how the ads manager fetches its remote configuration.
//
// Stored settings (strings; all empty by default, so the game as shipped never asks the network):
//   "AdsConfigUrl"  the configuration endpoint's address, "https://<host>[:<port>]/api/ads/config";
//                   when set, the manager fetches the configuration once at start
//   "AdsAccessKey"  the game's access key at the endpoint, sent as the "Authorization" header; never
//                   logged or shown
//   "AdsCaFile"     a PEM file of certificates trusted for the endpoint instead of the system's store
//                   (a test or staging server with its own certificate)
// The command line can set all three for one run (ApplyAdsCommandLine); those values win over the
// stored ones and are not written to the settings file.
struct AdsRemoteSettings {
    static constexpr std::string_view kConfigUrlKey = "AdsConfigUrl";
    static constexpr std::string_view kAccessKeyKey = "AdsAccessKey";
    static constexpr std::string_view kCaFileKey = "AdsCaFile";
    /// The endpoint's path under the configured host.
    static constexpr std::string_view kConfigPath = "/api/ads/config";

    std::string configUrl;         ///< empty: no remote configuration
    std::string accessKey;         ///< sent as "Authorization"
    std::filesystem::path caFile;  ///< empty: the system's certificate store

    /// The settings in force: this run's command-line values, else the stored ones.
    static AdsRemoteSettings Current(const platform::SettingsStore& settings);
};

/// Applies `--ads-config-host URL`, `--ads-ca-file PATH` and `--ads-key KEY` for this run; an empty
/// argument leaves that value alone. The host must be "https://<host>[:<port>]" (an optional final "/"
/// aside: no path, query, fragment or user name; a port from 1 to 65535); the configuration address
/// becomes host + "/api/ads/config". The CA file must exist. On any invalid argument nothing is applied
/// and false is returned with the reason in error.
bool ApplyAdsCommandLine(std::string_view host, std::string_view caFile, std::string_view key,
                         std::string* error = nullptr);

/// Forgets the values ApplyAdsCommandLine set (tests).
void ClearAdsCommandLine();

/// True when host is a valid `--ads-config-host` value; else false with the reason in error.
bool IsValidAdsConfigHost(std::string_view host, std::string* error = nullptr);

}  // namespace rr
