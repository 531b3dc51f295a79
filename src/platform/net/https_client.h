#pragma once

#include <cstddef>
#include <memory>

#include "platform/loop/engine_system.h"
#include "platform/net/https_request.h"

namespace platform {

class Engine;

// The engine's HTTPS client (libcurl's multi interface). Requests run while the frame loop polls
// the client once per frame, at the start of the frame (PollEvents), so no frame ever waits on the
// network; an operation that completes there resumes its awaiting routine in the same frame.
//
// Every request: https only (also for redirects, which are not followed), server certificate and
// host name checked, a wall-time limit, a body size limit, no proxy for loopback addresses. A
// request that is refused before it starts (bad scheme, bad header) is returned already failed.
// Destroying the client fails the requests still running with "cancelled".
class HttpsClient final : public EngineSystem {
public:
    HttpsClient();
    ~HttpsClient() override;
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    /// The client of the running engine, added to it when it has none. Best added at start-up
    /// (AddTo), outside the systems' own frame calls.
    static HttpsClient& Current();
    /// Adds a client to an engine that has none; returns the engine's client.
    static HttpsClient& AddTo(Engine& engine);

    /// Starts a GET; the operation is done in a later frame (or at once when refused).
    std::shared_ptr<HttpsOperation> Get(HttpsRequest request);
    /// Requests still running.
    std::size_t ActiveCount() const;

    /// Moves the running requests on and completes the finished ones; the frame loop calls it.
    void Poll();

private:
    void PollEvents() override { Poll(); }

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
