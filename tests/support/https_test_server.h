#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/temporary_directory.h"

namespace rr::testing {

class HeadlessEngine;

// One request the test server received.
struct RecordedRequest {
    std::string path;
    std::optional<std::string> authorization;  ///< the "Authorization" header, when sent
    std::optional<std::string> version;        ///< the "Version" header, when sent
};

// A local HTTPS server (tests/support/https_server.py, run with python3) on 127.0.0.1 and a free port,
// with a fresh self-signed certificate for 127.0.0.1 made by openssl. Its paths are listed in the
// script. Started as a child process without a shell; killed and reaped when this object goes away
// (and it ends by itself if the test process dies, when its stdin closes).
class HttpsTestServer {
public:
    /// certificateFor: the name the certificate is made out to; "127.0.0.1" (the address the server
    /// answers on) or another name, to see a certificate for the wrong host refused.
    explicit HttpsTestServer(std::string certificateFor = "127.0.0.1");
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    /// Empty when the server runs; else why it could not start.
    const std::string& StartError() const { return _error; }
    int Port() const { return _port; }
    /// "https://127.0.0.1:<port>".
    std::string Origin() const;
    /// Origin() + path.
    std::string Url(std::string_view path) const { return Origin() + std::string(path); }
    /// The server's certificate, to trust through the CA setting.
    std::filesystem::path CaFile() const { return _folder / "cert.pem"; }
    /// What "/api/ads/config" answers from now on.
    void SetConfigBody(std::string_view body) const;
    /// The requests received so far, oldest first.
    std::vector<RecordedRequest> Requests() const;

private:
    bool MakeCertificate();
    bool Start();

    std::string _certificateFor;
    platform::TemporaryDirectory _folder{"rr-https"};
    pid_t _pid = -1;
    int _stdin = -1;  // the server's stdin: closing it ends the server
    int _port = 0;
    std::string _error;
};

/// Ticks frames, sleeping a millisecond between them, until the predicate holds or this many seconds of
/// wall time pass (network answers arrive in wall time, not in the fixed frame time). True when it held.
bool StepUntilWallClock(HeadlessEngine& headless, const std::function<bool()>& predicate, double wallSeconds = 10.0);

}  // namespace rr::testing
