/*
 * Runs the HTTPS client inside a headless engine against a local test server and checks results,
 * failure reasons and cancellation. The fixture starts the server, adds the client to the engine
 * and offers Request, which builds a request that trusts the server's certificate, and Finish,
 * which steps frames until the operation is done. Operations are shared pointers, so a test can
 * still read one after the engine that ran it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/loop/engine.h"
#include "platform/net/https_client.h"
#include "support/headless_engine.h"
#include "support/https_test_server.h"

namespace {

using platform::HttpsClient;
using platform::HttpsOperation;
using platform::HttpsRequest;
using rr::testing::HeadlessEngine;
using rr::testing::HeadlessOptions;
using rr::testing::HttpsTestServer;
using rr::testing::StepUntilWallClock;

HeadlessOptions CoreOnly() {
    HeadlessOptions options;
    options.media = false;
    return options;
}

class HttpsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test uses the client
        // pointer while it is still null.
        ASSERT_EQ(server.StartError(), "");
        client = &HttpsClient::AddTo(headless.Engine());
    }

    HttpsRequest Request(const std::string& path) const {
        HttpsRequest request;
        request.url = server.Url(path);
        request.caFile = server.CaFile();
        return request;
    }

    // Network traffic takes real time, so frames are stepped against the wall clock. The 20
    // seconds exceed the longest timeout set in the tests, 10, so a request's own timeout is
    // reported first. If the wait runs out, the operation is returned unfinished and the caller's
    // checks go on.
    std::shared_ptr<HttpsOperation> Finish(HttpsRequest request) {
        auto operation = client->Get(std::move(request));
        EXPECT_TRUE(StepUntilWallClock(headless, [&] { return operation->IsDone(); }, 20.0));
        return operation;
    }

    // Members are destroyed in reverse order, so the engine and any request still running go
    // before the server does. Keep the server declared first.
    HttpsTestServer server;
    HeadlessEngine headless{CoreOnly()};
    HttpsClient* client = nullptr;
};

TEST_F(HttpsClientTest, TrustedServerAnswersWithItsBodyAndReceivesTheHeaders) {
    server.SetConfigBody(R"({"Version": "7"})");
    HttpsRequest request = Request("/api/ads/config");
    request.headers = {{"Authorization", "key-123"}, {"Version", "1.0"}};
    const auto operation = Finish(request);

    EXPECT_TRUE(operation->Succeeded()) << operation->Error();
    EXPECT_EQ(operation->StatusCode(), 200);
    EXPECT_EQ(operation->Text(), R"({"Version": "7"})");
    EXPECT_EQ(client->ActiveCount(), 0u);
    const auto requests = server.Requests();
    // Fatal, because the lines below index the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/ads/config");
    EXPECT_EQ(requests[0].authorization, "key-123");
    EXPECT_EQ(requests[0].version, "1.0");
}

TEST_F(HttpsClientTest, FailuresAreReportedWithTheirReason) {
    struct Case {
        const char* path;
        bool trusted;
        float timeoutSeconds;
        const char* error;  // contained in Error()
        long status;
    };
    // Status 0 stands for no response at all, as after a timeout or a failed handshake. The
    // oversized bodies keep their 200 because the status line arrives before the body. A chunked
    // response announces no total length, so there the limit of 262144 bytes (256 KiB) has to act
    // on what has been received.
    const Case cases[] = {
        {"/status/500", true, 10.0f, "HTTP 500", 500},
        {"/slow", true, 0.5f, "Timeout", 0},
        {"/big", true, 10.0f, "response larger than 262144 bytes", 200},
        {"/big-chunked", true, 10.0f, "response larger than 262144 bytes", 200},
        {"/redirect", true, 10.0f, "HTTP 302", 302},  // redirects are not followed
        {"/api/ads/config", false, 10.0f, "SSL", 0},  // a self-signed certificate is refused unless trusted
    };
    for (const Case& c : cases) {
        HttpsRequest request = Request(c.path);
        request.timeoutSeconds = c.timeoutSeconds;
        // Without the CA file nothing vouches for the self-signed certificate, so the handshake
        // has to fail.
        if (!c.trusted) request.caFile.clear();
        const auto operation = Finish(request);
        EXPECT_FALSE(operation->Succeeded()) << c.path;
        EXPECT_NE(operation->Error().find(c.error), std::string::npos) << c.path << ": " << operation->Error();
        EXPECT_EQ(operation->StatusCode(), c.status) << c.path;
    }
}

TEST_F(HttpsClientTest, ARequestRunsAcrossFramesWithoutHoldingThemUp) {
    const auto operation = client->Get(Request("/slow"));
    // The operation is left unfinished on purpose; the fixture's teardown ends it.
    headless.StepFrames(3);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(client->ActiveCount(), 1u);
}

TEST_F(HttpsClientTest, UnsafeRequestsAreRefusedBeforeAnythingIsSent) {
    HttpsRequest plain = Request("/api/ads/config");
    plain.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/ads/config";
    HttpsRequest injected = Request("/api/ads/config");
    // A line break ends a header, so the rest of this value would go out as a second header.
    injected.headers = {{"Authorization", "key\r\nX-Injected: 1"}};
    HttpsRequest badName = Request("/api/ads/config");
    // HTTP does not allow a space in a header name.
    badName.headers = {{"Bad Name", "value"}};
    for (const HttpsRequest& request : {plain, injected, badName}) {
        const auto operation = client->Get(request);
        // Checked before any frame is stepped: the refusal happens inside Get itself.
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FALSE(operation->Succeeded());
        EXPECT_FALSE(operation->Error().empty());
    }
    // Gives a request that was queued despite the refusal a chance to go out before the server's
    // list is checked.
    headless.StepFrames(2);
    EXPECT_TRUE(server.Requests().empty());
}

// Stands outside the fixture because the engine must be destroyed in the middle of the test, with
// the server still running.
TEST(HttpsClient, RequestsStillRunningFailAsCancelledWhenTheEngineGoes) {
    HttpsTestServer server;
    ASSERT_EQ(server.StartError(), "");
    // Declared outside the block so that the result outlives the engine.
    std::shared_ptr<HttpsOperation> operation;
    {
        HeadlessEngine headless(CoreOnly());
        HttpsRequest request;
        request.url = server.Url("/slow");
        request.caFile = server.CaFile();
        operation = HttpsClient::AddTo(headless.Engine()).Get(request);
        headless.StepFrames(1);
    }
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "cancelled");
}

}  // namespace
