#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/routines/async_operation.h"

namespace platform {

// One HTTPS GET: where, with which headers, and within which limits.
struct HttpsRequest {
    std::string url;                                           ///< "https://host[:port]/path"; any other scheme is refused
    std::vector<std::pair<std::string, std::string>> headers;  ///< name and value; no CR, LF or NUL, names without ':' or spaces
    std::filesystem::path caFile;      ///< PEM certificates trusted instead of the system's store; empty: the system's store
    float timeoutSeconds = 10.0f;      ///< the whole request, connection included, in seconds of wall time
    std::size_t maxResponseBytes = 256 * 1024;  ///< a longer body aborts the request as failed
};

/// A request's time-out in whole milliseconds, from 1 ms (also for NaN and values below it) to
/// one day (also for infinity), rounded up.
long TimeoutMilliseconds(float seconds);

// A request in flight and then its outcome. A routine can co_await it (std::shared_ptr). The
// certificate of the server is always checked (peer and host name); redirects are not followed.
class HttpsOperation final : public AsyncOperation {
public:
    /// Done with a 2xx answer whose body is within the limit.
    bool Succeeded() const { return IsDone() && _error.empty(); }
    /// Why it failed ("HTTP 500", "response larger than 262144 bytes", libcurl's reason, ...); empty
    /// while running and on success. Never holds header values.
    const std::string& Error() const { return _error; }
    /// The HTTP status of the answer; 0 when none arrived.
    long StatusCode() const { return _status; }
    /// The answer's body (for error statuses too); empty when none arrived.
    const std::string& Text() const { return _text; }

private:
    friend class HttpsClient;
    void Finish(long status, std::string text, std::string error) {
        _status = status;
        _text = std::move(text);
        _error = std::move(error);
        MarkDone();
    }

    long _status = 0;
    std::string _text;
    std::string _error;
};

}  // namespace platform
