#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "platform/log/log_capture.h"
#include "platform/loop/engine.h"
#include "platform/net/https_client.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"
#include "support/https_test_server.h"

namespace {

using platform::LogCapture;
using rr::AdsManager;
using rr::AdsManagerMode;
using rr::AdsManagerSettings;
using rr::AdsRemoteSettings;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;
using rr::testing::HttpsTestServer;
using rr::testing::StepUntilWallClock;

constexpr const char* kKey = "key-5f1e-secret";

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

AdsManagerSettings EditorSettings() {
    AdsManagerSettings settings;
    settings.Version = "editor";
    settings.Networks = {{"Video", 0, 100}};
    return settings;
}

AdsManagerSettings CachedSettings() {
    AdsManagerSettings settings;
    settings.Version = "cached";
    settings.Mode = AdsManagerMode::Sequence;
    settings.Networks = {{"Promo", 1, 10}};
    return settings;
}

constexpr const char* kRemoteJson =
    R"({"Version": "remote-3", "Mode": 1, "Timer": 90, "Networks": [{"Name": "Promo", "Order": 2, "Ratio": 25}, {"Name": "Video", "Order": 1, "Ratio": 75}]})";

class AdsRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.StartError(), "");
        platform::HttpsClient::AddTo(headless.Engine());
        server.SetConfigBody(kRemoteJson);
    }
    void TearDown() override { rr::ClearAdsCommandLine(); }

    void StoreRemote(const std::string& path) {
        platform::SettingsStore& settings = headless.Engine().Settings();
        settings.SetString(AdsRemoteSettings::kConfigUrlKey, server.Url(path));
        settings.SetString(AdsRemoteSettings::kCaFileKey, server.CaFile().string());
        settings.SetString(AdsRemoteSettings::kAccessKeyKey, kKey);
    }

    // A manager with the editor settings, started, after its configuration request (if any) ended.
    AdsManager& StartManager(float timeoutSeconds = 10.0f) {
        AdsManager& manager = headless.CreateWith<AdsManager>("Ads", EditorSettings());
        manager.SetRequestTimeout(timeoutSeconds);
        headless.StepFrames(1);
        EXPECT_TRUE(StepUntilWallClock(headless, [&] { return !manager.IsFetchingRemote(); }, 20.0));
        return manager;
    }

    HttpsTestServer server;
    HeadlessEngine headless{CoreOnly()};
};

TEST_F(AdsRemoteConfigTest, AFetchedConfigurationIsPutInForceAndCached) {
    StoreRemote("/api/ads/config");
    LogCapture log;
    AdsManager& manager = StartManager();

    const auto expected = AdsManagerSettings::FromJson(kRemoteJson);
    EXPECT_EQ(manager.AdsSettings(), *expected);
    EXPECT_EQ(AdsManagerSettings::FromFile(), expected);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/ads/config");
    EXPECT_EQ(requests[0].authorization, kKey);
    EXPECT_EQ(requests[0].version, "1.0");
    EXPECT_EQ(manager.ApiKey(), kKey);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find(kKey), std::string::npos) << line.Text;
}

TEST_F(AdsRemoteConfigTest, ARequestErrorIsLoggedAndFallsBackToTheCacheFile) {
    struct Case {
        const char* path;
        float timeoutSeconds;
        const char* reason;
    };
    const Case cases[] = {
        {"/status/500", 10.0f, "HTTP 500"},
        {"/slow", 0.5f, "Timeout"},
        {"/big", 10.0f, "response larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        for (const bool cached : {true, false}) {
            std::filesystem::remove(AdsManagerSettings::CacheFile());
            if (cached) AdsManagerSettings::ToFile(CachedSettings());
            StoreRemote(c.path);
            LogCapture log;
            AdsManager& manager = StartManager(c.timeoutSeconds);

            EXPECT_TRUE(log.Contains(std::string("Failed to init ads remote. Reason: ") + c.reason, platform::LogLevel::Error))
                << c.path;
            EXPECT_EQ(manager.AdsSettings(), cached ? CachedSettings() : EditorSettings()) << c.path;
            for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find(kKey), std::string::npos) << line.Text;
            headless.Engine().Destroy(manager.GetGameObject());
            headless.StepFrames(1);
        }
    }
}

TEST_F(AdsRemoteConfigTest, AnUnparsableConfigurationKeepsTheSettingsAndTheCacheFile) {
    AdsManagerSettings::ToFile(CachedSettings());
    const auto before = platform::ReadFileText(AdsManagerSettings::CacheFile());
    StoreRemote("/malformed");
    LogCapture log;
    AdsManager& manager = StartManager();

    EXPECT_EQ(manager.AdsSettings(), EditorSettings());
    EXPECT_EQ(platform::ReadFileText(AdsManagerSettings::CacheFile()), before);
    EXPECT_TRUE(log.Contains("Failed to parse the ads configuration", platform::LogLevel::Error));
    EXPECT_FALSE(log.Contains("Failed to init ads remote"));
}

TEST_F(AdsRemoteConfigTest, WithoutAnAddressNothingIsFetched) {
    AdsManager& manager = StartManager();
    headless.StepFrames(10);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(manager.AdsSettings(), EditorSettings());
}

TEST_F(AdsRemoteConfigTest, TheCommandLineSetsTheEndpointForOneRunWithoutStoringTheKey) {
    std::string error;
    ASSERT_TRUE(rr::ApplyAdsCommandLine(server.Origin(), server.CaFile().string(), kKey, &error)) << error;
    AdsManager& manager = StartManager();

    EXPECT_EQ(manager.AdsSettings(), *AdsManagerSettings::FromJson(kRemoteJson));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/ads/config");
    EXPECT_EQ(requests[0].authorization, kKey);
    EXPECT_FALSE(std::filesystem::exists(AdsManagerSettings::CacheFile())) << "a one-run answer is not cached";
    platform::SettingsStore& settings = headless.Engine().Settings();
    settings.SetInt("AnythingToFlush", 1);
    ASSERT_TRUE(settings.Flush());
    const auto stored = platform::ReadFileText(settings.File());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find(kKey), std::string::npos);
}

TEST_F(AdsRemoteConfigTest, AOneRunAnswerIsUsedButLeavesTheCacheFileAsItWas) {
    AdsManagerSettings::ToFile(CachedSettings());
    const auto before = platform::ReadFileText(AdsManagerSettings::CacheFile());
    std::string error;
    ASSERT_TRUE(rr::ApplyAdsCommandLine(server.Origin(), server.CaFile().string(), kKey, &error)) << error;
    server.SetConfigBody(R"({"Version": "one-run", "Networks": []})");
    AdsManager& manager = StartManager();
    EXPECT_EQ(manager.AdsSettings().Version, "one-run");
    EXPECT_EQ(platform::ReadFileText(AdsManagerSettings::CacheFile()), before);
}

TEST_F(AdsRemoteConfigTest, AStoredAddressWithAnotherSchemeOrAUserNameIsNotUsed) {
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(server.Port()) + "/api/ads/config",
                                   "https://user:pass@127.0.0.1:" + std::to_string(server.Port()) + "/api/ads/config"}) {
        headless.Engine().Settings().SetString(AdsRemoteSettings::kConfigUrlKey, url);
        LogCapture log;
        AdsManager& manager = StartManager();
        headless.StepFrames(5);
        EXPECT_TRUE(log.Contains("The stored \"AdsConfigUrl\" is not used", platform::LogLevel::Error)) << url;
        EXPECT_EQ(manager.AdsSettings(), EditorSettings()) << url;
        headless.Engine().Destroy(manager.GetGameObject());
        headless.StepFrames(1);
    }
    EXPECT_TRUE(server.Requests().empty());
}

// The CA file is the whole of the trust: a certificate it does not hold, or one it holds made out to
// another host name, is refused like any unknown server.
TEST_F(AdsRemoteConfigTest, TheCaFileTrustsOnlyItsOwnCertificatesForTheirOwnHostName) {
    HttpsTestServer otherName("ads.example.test");
    ASSERT_EQ(otherName.StartError(), "");
    otherName.SetConfigBody(kRemoteJson);
    struct Case {
        const char* name;
        std::string url;
        std::filesystem::path caFile;
    };
    const Case cases[] = {
        {"a certificate the file does not hold", server.Url("/api/ads/config"), otherName.CaFile()},
        {"the right certificate for another host name", otherName.Url("/api/ads/config"), otherName.CaFile()},
    };
    for (const Case& c : cases) {
        platform::SettingsStore& settings = headless.Engine().Settings();
        settings.SetString(AdsRemoteSettings::kConfigUrlKey, c.url);
        settings.SetString(AdsRemoteSettings::kCaFileKey, c.caFile.string());
        LogCapture log;
        AdsManager& manager = StartManager();
        EXPECT_TRUE(log.Contains("Failed to init ads remote. Reason: ", platform::LogLevel::Error)) << c.name;
        EXPECT_EQ(manager.AdsSettings(), EditorSettings()) << c.name;
        headless.Engine().Destroy(manager.GetGameObject());
        headless.StepFrames(1);
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(otherName.Requests().empty());
}

TEST(AdsAccessKey, TheFileComesFirstThenTheEnvironmentThenTheOption) {
    const platform::TemporaryDirectory folder("rr-ads-key");
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "key", "from-file-71\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "two-lines", "a\nb"));
    struct Case {
        std::string file;
        const char* environment;
        const char* option;
        bool ok;
        const char* key;
        bool warned;
    };
    const Case cases[] = {
        {(folder / "key").string(), "from-env-52", "from-option-33", true, "from-file-71", false},
        {"", "from-env-52", "from-option-33", true, "from-env-52", false},
        {"", "", "from-option-33", true, "from-option-33", true},
        {"", nullptr, "", true, "", false},
        {(folder / "missing").string(), "from-env-52", "", false, "", false},
        {folder.Path().string(), nullptr, "", false, "", false},
        {(folder / "two-lines").string(), nullptr, "", false, "", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string key = "stale";
        std::string error;
        EXPECT_EQ(rr::ResolveAdsKey(c.file, c.environment, c.option, key, &error), c.ok) << c.file << c.option;
        EXPECT_EQ(key, c.key) << c.file << c.option;
        EXPECT_EQ(log.Contains("visible to other users"), c.warned) << c.file << c.option;
        for (const char* secret : {"from-file-71", "from-env-52", "from-option-33"}) {
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
            for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find(secret), std::string::npos) << line.Text;
        }
    }
}

TEST(AdsCommandLine, AStoredAddressIsCheckedLikeTheHost) {
    struct Case {
        const char* url;
        bool valid;
    };
    const Case cases[] = {
        {"https://ads.example.com/api/ads/config", true},
        {"https://127.0.0.1:8443/api/ads/config", true},
        {"https://ads.example.com", true},
        {"http://ads.example.com/api/ads/config", false},
        {"https://user@ads.example.com/api/ads/config", false},
        {"https://user:pass@ads.example.com/api/ads/config", false},
        {"https://ads.example.com/api/ads/config?key=1", false},
        {"https://ads.example.com/api/ads/config#x", false},
        {"https://ads.example.com/api ads", false},
        {"ftp://ads.example.com/api/ads/config", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(rr::IsValidAdsConfigUrl(c.url, &error), c.valid) << c.url;
        EXPECT_EQ(error.empty(), c.valid) << c.url;
    }
}

TEST(AdsCommandLine, TheHostMustBeAnHttpsOriginOnly) {
    struct Case {
        const char* host;
        bool valid;
    };
    const Case cases[] = {
        {"https://ads.example.com", true},
        {"https://ads.example.com:8443", true},
        {"https://127.0.0.1:1/", true},
        {"https://[::1]:443", true},
        {"HTTPS://Ads.Example.com", true},
        {"http://ads.example.com", false},
        {"ads.example.com", false},
        {"https://", false},
        {"https://ads.example.com/api/ads/config", false},
        {"https://ads.example.com?key=1", false},
        {"https://ads.example.com#top", false},
        {"https://user:pass@ads.example.com", false},
        {"https://ads.example.com:0", false},
        {"https://ads.example.com:65536", false},
        {"https://ads.example.com:", false},
        {"https://ads.example.com:443x", false},
        {"https://ads example.com", false},
        {"https://ads.example.com\r\nX: 1", false},
        {"https://[::1", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(rr::IsValidAdsConfigHost(c.host, &error), c.valid) << c.host;
        EXPECT_EQ(error.empty(), c.valid) << c.host;
    }
}

TEST(AdsCommandLine, AnInvalidArgumentAppliesNothing) {
    HeadlessEngine headless(CoreOnly());
    const platform::SettingsStore& settings = headless.Engine().Settings();
    std::string error;
    EXPECT_FALSE(rr::ApplyAdsCommandLine("https://ads.example.com", "/no/such/ca.pem", "k", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(rr::ApplyAdsCommandLine("http://ads.example.com", "", "k", &error));
    EXPECT_EQ(AdsRemoteSettings::Current(settings).configUrl, "");
    EXPECT_EQ(AdsRemoteSettings::Current(settings).accessKey, "");

    ASSERT_TRUE(rr::ApplyAdsCommandLine("https://ads.example.com:8443/", "", "", &error));
    EXPECT_EQ(AdsRemoteSettings::Current(settings).configUrl, "https://ads.example.com:8443/api/ads/config");
    rr::ClearAdsCommandLine();
}

}  // namespace
