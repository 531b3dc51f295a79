// The cache file of the mediation settings in the data directory.

#include <system_error>

#include "ads/ads_manager_settings.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/storage/atomic_file.h"

namespace rr {

namespace {
// The name is relative, so it takes its place in whatever data directory the running engine
// reports.
constexpr const char* kCacheFileName = "adsmanager.bin";
}  // namespace

std::filesystem::path AdsManagerSettings::CacheFile() {
    return platform::Engine::Current().DataDirectory() / kCacheFileName;
}

std::optional<AdsManagerSettings> AdsManagerSettings::FromFile() {
    // CacheFile needs a current engine, so this check comes first; without one the caller simply
    // gets no settings.
    if (!platform::Engine::Exists()) return std::nullopt;
    return FromFile(CacheFile());
}

std::optional<AdsManagerSettings> AdsManagerSettings::FromFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw: a failed lookup counts as no file and ends here
    // without a log entry.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadFileText(file, platform::kCacheFileMaxBytes);
    if (!bytes) {
        platform::Log::Error("Failed to read the ads settings cache " + file.string() + ": the file cannot be read");
        return std::nullopt;
    }
    // FromBytes fills the reason only when it returns none, so error is read in that case alone.
    std::string error;
    std::optional<AdsManagerSettings> settings = FromBytes(*bytes, &error);
    if (!settings) platform::Log::Error("Failed to read the ads settings cache " + file.string() + ": " + error);
    return settings;
}

void AdsManagerSettings::ToFile(const AdsManagerSettings& adsSettings) {
    // Loading stays silent without an engine, but here the settings handed in would be lost, so it
    // is logged.
    if (!platform::Engine::Exists()) {
        platform::Log::Error("Failed to write the ads settings cache: no engine is running");
        return;
    }
    ToFile(adsSettings, CacheFile());
}

void AdsManagerSettings::ToFile(const AdsManagerSettings& adsSettings, const std::filesystem::path& file) {
    std::string error;
    if (!platform::WriteFileAtomically(file, ToBytes(adsSettings), &error)) {
        platform::Log::Error("Failed to write the ads settings cache: " + error);
    }
}

}  // namespace rr
