/*
 * Checks how ads settings are read from JSON text and how they survive in a binary cache file. The
 * cache tests encode the settings from Sample with ToBytes or ToFile and read them back with
 * FromFile or FromBytes, intact or damaged; Replace and Int build the damaged bytes. Tests that
 * use the cache file start a headless engine first, since the cache path lies in that engine's
 * data directory. A failed load must give an empty result and an error message, except that a
 * missing cache file stays silent.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager_settings.h"
#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/storage/atomic_file.h"
#include "support/headless_engine.h"

namespace {

using platform::LogCapture;
using rr::AdsManagerMode;
using rr::AdsManagerSettings;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

AdsManagerSettings Sample() {
    AdsManagerSettings settings;
    settings.Version = "2.3-β";
    settings.Mode = AdsManagerMode::Ratio;
    settings.Timer = 45;
    // Covers a repeated name, an empty one, non-ASCII text and both ends of the 32-bit range. The
    // lowest value is written as a subtraction because 2147483648 does not fit an int.
    settings.Networks = {{"Video", 2, 70}, {"", -5, 0}, {"Кросс-промо 広告", 2147483647, -2147483647 - 1}, {"Video", 1, 30}};
    return settings;
}

// Changes the first match only. A pattern that is not found fails the test but returns the text
// unchanged; EXPECT is used because gtest's ASSERT macros cannot return from a function with a
// result.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "pattern not in the file";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Four bytes, lowest first: Int(4) gives 04 00 00 00. The unsigned cast keeps the shift well
// defined for negative values.
std::string Int(std::int32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xff));
    return bytes;
}

TEST(AdsManagerSettingsJson, MembersAreReadByNameAndMissingOnesKeepTheirDefaults) {
    const auto full = AdsManagerSettings::FromJson(
        R"({"Version": "1.2", "Mode": 2, "Timer": 30, "Networks": [{"Name": "Video", "Order": 1, "Ratio": 40}, {"Name": "Promo"}]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Version, "1.2");
    EXPECT_EQ(full->Mode, AdsManagerMode::Sequence);
    EXPECT_EQ(full->Timer, 30);
    ASSERT_EQ(full->Networks.size(), 2u);
    EXPECT_EQ(full->Networks[0], (rr::AdsManagerSettingsItem{"Video", 1, 40}));
    EXPECT_EQ(full->Networks[1], (rr::AdsManagerSettingsItem{"Promo", 0, 100}));

    const auto empty = AdsManagerSettings::FromJson("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, AdsManagerSettings{});
}

TEST(AdsManagerSettingsJson, TextThatDoesNotParseGivesNoneAndIsLogged) {
    // Besides broken syntax, this covers valid JSON of the wrong shape: an array as the root, a
    // fraction for Mode, and 1e20, which is far beyond a 32-bit Timer.
    for (const char* text : {"", "{", "[]", R"({"Mode": "Ratio"})", R"({"Mode": 1.5})", R"({"Timer": 1e20})",
                             R"({"Networks": {}})", R"({"Networks": [3]})", R"({"Networks": [{"Order": "1"}]})",
                             R"({"Version": 2})"}) {
        // A new capture per text, so an error logged for an earlier one cannot satisfy this check.
        LogCapture log;
        EXPECT_FALSE(AdsManagerSettings::FromJson(text)) << text;
        EXPECT_TRUE(log.Contains("Failed to parse the ads configuration", platform::LogLevel::Error)) << text;
    }
}

TEST(AdsManagerSettingsFile, EveryFieldRoundTripsThroughTheCacheFile) {
    HeadlessEngine headless(CoreOnly());
    EXPECT_EQ(AdsManagerSettings::CacheFile(), headless.DataDirectory() / "adsmanager.bin");
    for (const AdsManagerSettings& settings : {Sample(), AdsManagerSettings{}}) {
        LogCapture log;
        AdsManagerSettings::ToFile(settings);
        const auto read = AdsManagerSettings::FromFile();
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, settings);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(AdsManagerSettingsFile, TheFileNamesItsClassesInTheRecordFormat) {
    const std::string bytes = AdsManagerSettings::ToBytes(Sample());
    // The explicit length 17 is needed: without it the string would end at its first zero byte.
    EXPECT_EQ(bytes.substr(0, 17), std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17));
    // The byte before the name equals its length, 0x12 = 18. The literal is split because the A
    // would otherwise be read as another hex digit of the escape.
    EXPECT_NE(bytes.find("\x12" "AdsManagerSettings" + Int(4)), std::string::npos);
    EXPECT_NE(bytes.find("\x16" "AdsManagerSettingsItem" + Int(3)), std::string::npos);
    EXPECT_NE(bytes.find("System.Collections.Generic.List`1[[AdsManagerSettingsItem, Ridgerunner"), std::string::npos);
    EXPECT_EQ(bytes.back(), '\x0b');
}

TEST(AdsManagerSettingsFile, AMissingFileIsSilentlyNone) {
    HeadlessEngine headless(CoreOnly());
    LogCapture log;
    EXPECT_FALSE(AdsManagerSettings::FromFile());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AdsManagerSettingsFile, AFifoOrAnOversizedCacheIsRefusedAtOnce) {
    HeadlessEngine headless(CoreOnly());
    const std::filesystem::path cache = AdsManagerSettings::CacheFile();
    // A valid cache padded past the cap: a crafted 18 MB file used to be read whole into memory.
    std::string padded = AdsManagerSettings::ToBytes(Sample());
    // 18 << 20 is 18,874,368 bytes, against the 65,536 allowed.
    padded.resize(18u << 20, '\0');
    ASSERT_TRUE(platform::WriteFileAtomically(cache, padded));
    LogCapture log;
    EXPECT_FALSE(AdsManagerSettings::FromFile());
    EXPECT_TRUE(log.Contains("more than the 65536 allowed", platform::LogLevel::Error));

    // mkfifo fails when the path already exists, so the padded file has to go first.
    std::filesystem::remove(cache);
    ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0);  // used to block the game until a writer came
    EXPECT_FALSE(AdsManagerSettings::FromFile());
    EXPECT_TRUE(log.Contains("a FIFO, not a regular file", platform::LogLevel::Error));
}

TEST(AdsManagerSettingsFile, DamagedFilesAreNoneWithALoggedError) {
    HeadlessEngine headless(CoreOnly());
    AdsManagerSettings settings = Sample();
    settings.Version = "1.5";
    const std::string file = AdsManagerSettings::ToBytes(settings);
    // The undamaged bytes must load, otherwise the failures below would prove nothing about the
    // damage.
    ASSERT_TRUE(AdsManagerSettings::FromBytes(file));

    // Each entry pairs a label, printed on failure, with one damaged copy. In "size past the
    // items" the 4 matches Sample's four networks and becomes 9.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"bad record type", file.substr(0, file.size() - 1) + "\x16"},
        {"wrong class name", Replace(file, "AdsManagerSettings\x04", "AdsManagerSettingz\x04")},
        {"length past the end", Replace(file, "\x03" "1.5", "\xff\xff\x03" "1.5")},
        {"reference to nothing", Replace(file, "\x09" + Int(2), "\x09" + Int(99))},
        {"huge count", Replace(file, "\x07" + Int(3) + std::string("\x00", 1) + Int(1) + Int(4), "\x07" + Int(3) + std::string("\x00", 1) + Int(1) + Int(0x7fffffff))},
        {"size past the items", Replace(file, "\x09" + Int(3) + Int(4), "\x09" + Int(3) + Int(9))},
        {"an item missing", Replace(file, "\x09" + Int(5), "\x0a")},
        {"not the format at all", "{\"Version\": \"1.5\"}"},
    };
    for (const auto& [name, bytes] : cases) {
        ASSERT_TRUE(platform::WriteFileAtomically(AdsManagerSettings::CacheFile(), bytes));
        LogCapture log;
        EXPECT_FALSE(AdsManagerSettings::FromFile()) << name;
        EXPECT_TRUE(log.Contains("Failed to read the ads settings cache", platform::LogLevel::Error)) << name;
    }
    // Tries every proper prefix, from zero bytes to one short of the whole, so a cut at any point
    // must be noticed and explained.
    for (std::size_t length = 0; length < file.size(); ++length) {
        std::string error;
        EXPECT_FALSE(AdsManagerSettings::FromBytes(file.substr(0, length), &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(AdsManagerSettingsFile, AFailedWriteIsLoggedAndLeavesNoFile) {
    HeadlessEngine headless(CoreOnly());
    // Holds a file path whose parent directory does not exist, so the write cannot succeed.
    const auto folder = headless.DataDirectory() / "missing-folder" / "adsmanager.bin";
    LogCapture log;
    AdsManagerSettings::ToFile(Sample(), folder);
    EXPECT_TRUE(log.Contains("Failed to write the ads settings cache", platform::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
