/*
 * Checks which strings count as web addresses, and that OpenUrl returns false and logs an error
 * both for a refused address and when no opener program is found. The second case changes PATH for
 * the whole process, so it runs in a fixture that restores it.
 */
#include "platform/ui/open_url.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/log/log_capture.h"
#include "platform/storage/temporary_directory.h"

namespace {

TEST(OpenUrl, RefusesEverythingButWebAddresses) {
    // The last entry needs its explicit length: 20 characters of address, a zero byte and 4 more
    // characters make 25. Built from the literal alone, the string would end at the zero byte and
    // become an acceptable address.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://%0aalert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "//example.com",
        "",
        "https://",
        "http:///etc/passwd",
        "https://example.com/a b",
        "https://example.com/\n--help",
        std::string("https://example.com/\0.txt", 25),
    };
    for (const std::string& url : refused) {
        platform::LogCapture log;
        EXPECT_FALSE(platform::IsOpenableUrl(url)) << url;
        EXPECT_FALSE(platform::OpenUrl(url)) << url;
        EXPECT_TRUE(log.Contains("Refused to open the address", platform::LogLevel::Error)) << url;
    }
    // Accepted addresses go through the check alone, as OpenUrl could launch a browser. The scheme
    // is matched regardless of letter case.
    for (const char* url : {"https://example.com/store?id=ridgerunner&x=1#top", "HTTP://Example.com"}) {
        EXPECT_TRUE(platform::IsOpenableUrl(url)) << url;
    }
}

// Runs the test with PATH pointing at an empty folder and puts PATH back afterwards.
class OpenUrlWithoutOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the value now, because the pointer from getenv may no longer be valid once setenv
        // has replaced the variable.
        if (const char* path = std::getenv("PATH")) _path = path;
        setenv("PATH", _empty.Path().c_str(), 1);
    }
    void TearDown() override {
        // A PATH that was unset is removed again instead of being set to an empty string, which is
        // a different state.
        if (_path)
            setenv("PATH", _path->c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    platform::TemporaryDirectory _empty{"rr-no-opener"};
    std::optional<std::string> _path;
};

TEST_F(OpenUrlWithoutOpener, OpenUrlReportsFailureWhenNothingCanOpenTheAddress) {
    platform::LogCapture log;
    // The address itself is acceptable, so the failure has to come from the search for an opener.
    EXPECT_FALSE(platform::OpenUrl("https://example.com/"));
    EXPECT_TRUE(log.Contains("no xdg-open", platform::LogLevel::Error));
}

}  // namespace
