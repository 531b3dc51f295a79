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
// A stored address is checked like the command-line host: https only, no user name or password in
// it; one that fails is not used. The command line can set all three for one run
// (ApplyAdsCommandLine); those values win over the stored ones and are not written to the settings
// file, and a configuration fetched from a command-line host stays in memory for that run only (the
// cache file that later runs fall back on is not touched).
struct AdsRemoteSettings {
    static constexpr std::string_view kConfigUrlKey = "AdsConfigUrl";
    static constexpr std::string_view kAccessKeyKey = "AdsAccessKey";
    static constexpr std::string_view kCaFileKey = "AdsCaFile";
    /// The endpoint's path under the configured host.
    static constexpr std::string_view kConfigPath = "/api/ads/config";

    std::string configUrl;         ///< empty: no remote configuration
    std::string accessKey;         ///< sent as "Authorization"
    std::filesystem::path caFile;  ///< empty: the system's certificate store
    bool forThisRunOnly = false;   ///< the address came from the command line: keep what it answers in memory
    std::string refusedUrl;        ///< why a stored address was not used (empty: it was, or none is stored)

    /// The settings in force: this run's command-line values, else the stored ones.
    static AdsRemoteSettings Current(const platform::SettingsStore& settings);
};

/// The access key given for this run, from the first source that has one: the file (`--ads-key-file`,
/// its text without a final line break), then the environment value (RIDGERUNNER_ADS_KEY), then the
/// option (`--ads-key`, visible to other users in the process list: a warning is logged, never the
/// key). Empty when none is given. False, with the reason in error (never the key), when the file
/// cannot be read or the key holds a line break or a NUL.
bool ResolveAdsKey(std::string_view keyFile, const char* environmentValue, std::string_view keyOption,
                   std::string& key, std::string* error = nullptr);

/// Applies `--ads-config-host URL`, `--ads-ca-file PATH` and the resolved access key for this run; an
/// empty argument leaves that value alone. The host must be "https://<host>[:<port>]" (an optional final "/"
/// aside: no path, query, fragment or user name; a port from 1 to 65535); the configuration address
/// becomes host + "/api/ads/config". The CA file must exist. On any invalid argument nothing is applied
/// and false is returned with the reason in error.
bool ApplyAdsCommandLine(std::string_view host, std::string_view caFile, std::string_view key,
                         std::string* error = nullptr);

/// Forgets the values ApplyAdsCommandLine set (tests).
void ClearAdsCommandLine();

/// True when host is a valid `--ads-config-host` value; else false with the reason in error.
bool IsValidAdsConfigHost(std::string_view host, std::string* error = nullptr);

/// True when url is a usable configuration address: "https://<host>[:<port>]" as for the host,
/// followed by a path of plain characters (letters, digits, "/", "-", ".", "_", "~", "%"); no user
/// name, query or fragment. Else false with the reason in error.
bool IsValidAdsConfigUrl(std::string_view url, std::string* error = nullptr);

}  // namespace rr
