/*
 * Decides which address, access key and certificate file the remote ads configuration uses.
 * ResolveAdsKey picks the key from its sources, ApplyAdsCommandLine checks the host and
 * certificate file and stores the results in one process-wide record, and Current lays that record
 * over the stored settings each time it is called. A value applied after a call to Current is
 * therefore seen only by the next call. Hosts and full addresses go through the same scheme and
 * authority checks.
 */
#include "ads/ads_remote_settings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"

namespace rr {

namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxKeyFileBytes = 4096;  // an access key is a line of text

// This run's command-line values; unset ones fall back to the stored settings.
struct CommandLineValues {
    std::optional<std::string> configUrl;
    std::optional<std::string> accessKey;
    std::optional<std::filesystem::path> caFile;
};

// The record is created on first use and shared by the functions below; the returned reference is
// what they write through.
CommandLineValues& CommandLine() {
    static CommandLineValues values;
    return values;
}

// Returning false lets a check report its reason and leave in one statement; a null error drops
// the reason.
bool Fail(std::string* error, std::string_view message) {
    if (error != nullptr) *error = message;
    return false;
}

// The lambda takes unsigned char because std::isdigit is undefined for negative values, which
// bytes above 127 can be as plain char.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool ValidPort(std::string_view port) {
    // Five digits at most keep std::stoi within int: "99999" parses and then fails the range,
    // while "000080" is refused for its length.
    if (!IsDigits(port) || port.size() > 5) return false;
    const int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

bool ValidHostName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '.';
    });
}

bool ValidIpv6(std::string_view address) {
    return !address.empty() && std::all_of(address.begin(), address.end(), [](unsigned char c) {
        return std::isxdigit(c) != 0 || c == ':' || c == '.';
    });
}

// "host[:port]" or "[v6]:port" after the scheme, without anything else.
bool ValidAuthority(std::string_view authority) {
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        // For "[::1]:8443" close is 4, so the address is the 3 characters "::1" and rest is
        // ":8443".
        if (close == std::string_view::npos || !ValidIpv6(authority.substr(1, close - 1))) return false;
        const std::string_view rest = authority.substr(close + 1);
        if (rest.empty()) return true;
        if (!rest.starts_with(':')) return false;
        return ValidPort(rest.substr(1));
    }
    // The split is at the first colon, so in "a:1:2" the port would be "1:2", which is not all
    // digits and fails. Without a colon, the npos below makes substr take the whole text as the
    // name.
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        port = authority.substr(colon + 1);
        if (!ValidPort(port)) return false;
    }
    return ValidHostName(authority.substr(0, colon));
}

bool HasHttpsScheme(std::string_view url) {
    // std::equal reads as many characters of url as the scheme has, so a shorter url must leave
    // first.
    if (url.size() < kScheme.size()) return false;
    return std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The authority part of a valid host value (scheme and final "/" removed).
std::string_view Authority(std::string_view host) {
    // Callers must have checked the scheme: removing more characters than the view holds is
    // undefined. One final "/" goes, so a second one would stay and fail the host name check.
    host.remove_prefix(kScheme.size());
    if (host.ends_with('/')) host.remove_suffix(1);
    return host;
}

}  // namespace

AdsRemoteSettings AdsRemoteSettings::Current(const platform::SettingsStore& settings) {
    const CommandLineValues& line = CommandLine();
    AdsRemoteSettings current;
    current.forThisRunOnly = line.configUrl.has_value();
    current.configUrl = line.configUrl.value_or(settings.GetString(kConfigUrlKey));
    // Only a stored address is checked here, since ApplyAdsCommandLine checked the host before
    // building its own. A refused address is cleared, which reads as no remote configuration, and
    // its reason stays in refusedUrl.
    if (!current.forThisRunOnly && !current.configUrl.empty() && !IsValidAdsConfigUrl(current.configUrl, &current.refusedUrl)) {
        current.configUrl.clear();
    }
    current.accessKey = line.accessKey.value_or(settings.GetString(kAccessKeyKey));
    current.caFile = line.caFile.value_or(std::filesystem::path(settings.GetString(kCaFileKey)));
    return current;
}

bool IsValidAdsConfigHost(std::string_view host, std::string* error) {
    if (!HasHttpsScheme(host)) return Fail(error, "the ads configuration host must start with https://");
    if (!ValidAuthority(Authority(host))) {
        return Fail(error, "the ads configuration host must be https://<host>[:<port>], without a path, query or user name");
    }
    return true;
}

bool IsValidAdsConfigUrl(std::string_view url, std::string* error) {
    if (!HasHttpsScheme(url)) return Fail(error, "the ads configuration address must start with https://");
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // Leaving "?" and "#" out of the set is what refuses a query or fragment; a user name's "@"
    // falls in the authority and fails there.
    const bool plainPath = std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
    });
    if (!ValidAuthority(authority) || !plainPath) {
        return Fail(error, "the ads configuration address must be https://<host>[:<port>]/<path>, without a user name, "
                           "query or fragment");
    }
    return true;
}

bool ResolveAdsKey(std::string_view keyFile, const char* environmentValue, std::string_view keyOption,
                   std::string& key, std::string* error) {
    key.clear();
    // The first source given decides: an empty key file yields an empty key and does not fall
    // through to the environment or the option.
    if (!keyFile.empty()) {
        const std::optional<std::string> text = platform::ReadFileText(std::filesystem::path(keyFile), kMaxKeyFileBytes);
        if (!text) return Fail(error, "the ads key file cannot be read (see the log)");
        key = *text;
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    } else if (environmentValue != nullptr && *environmentValue != '\0') {
        key = environmentValue;
    } else if (!keyOption.empty()) {
        platform::Log::Message("Warning: --ads-key puts the access key in the process list, visible to other users of this "
                             "machine; use --ads-key-file or RIDGERUNNER_ADS_KEY instead");
        key = std::string(keyOption);
    }
    // The length 3 is needed, because a view built from the literal alone would stop at the NUL
    // and never search for it.
    if (key.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        key.clear();
        return Fail(error, "the ads key must be one line without a NUL");
    }
    return true;
}

bool ApplyAdsCommandLine(std::string_view host, std::string_view caFile, std::string_view key, std::string* error) {
    // Both checks finish before the record is touched, which keeps a refused call from applying
    // half its arguments.
    if (!host.empty() && !IsValidAdsConfigHost(host, error)) return false;
    if (!caFile.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(caFile), ec)) {
            return Fail(error, "the ads CA file does not exist or is not a file");
        }
    }
    CommandLineValues& line = CommandLine();
    if (!host.empty()) line.configUrl = std::string(kScheme) + std::string(Authority(host)) + std::string(AdsRemoteSettings::kConfigPath);
    if (!caFile.empty()) line.caFile = std::filesystem::path(caFile);
    if (!key.empty()) line.accessKey = std::string(key);
    return true;
}

void ClearAdsCommandLine() { CommandLine() = CommandLineValues{}; }

}  // namespace rr
