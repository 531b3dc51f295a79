/*
 * Runs HTTPS GET requests side by side on one libcurl multi handle. Get checks a request, sets up
 * a Transfer and adds it to the handle; each Poll then moves the transfers on and finishes the
 * operations of those that are done. A refused request also returns an operation, already finished
 * with the reason, so callers have one way to learn the result. The transfer list has no lock, so
 * Get and Poll must not run at the same time.
 */
#include "platform/net/https_client.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/net/curl_handles.h"

namespace platform {

namespace {

constexpr std::string_view kScheme = "https://";
// Hosts reached directly even when the environment names a proxy.
constexpr const char* kLoopbackHosts = "127.0.0.1,localhost,::1";

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithHttps(std::string_view url) {
    if (url.size() < kScheme.size()) return false;
    return std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b); });
}

// The explicit length 3 keeps the NUL in the set. A line break in a value would begin another
// header line, and a NUL would cut short the C string handed to libcurl.
bool HasControlBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Accepts visible ASCII without ':', which would end the name early, and ';', which libcurl reads
// as the mark of an empty header.
bool ValidHeaderName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7f && c != ':' && c != ';'; });
}

std::string LimitMessage(std::size_t limit) { return "response larger than " + std::to_string(limit) + " bytes"; }

}  // namespace

namespace https_detail {

// One request in flight.
struct Transfer {
    curl::Easy easy;
    // libcurl keeps a pointer to this list instead of a copy, so it has to last as long as the
    // request.
    curl::List headers;
    std::string body;
    std::size_t limit = 0;
    // Tells Outcome that the size limit stopped the transfer, which libcurl itself reports as a
    // plain write error.
    bool overflow = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::shared_ptr<HttpsOperation> operation;

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The body never grows past the limit, so the subtraction cannot wrap. With a limit of
        // 1000 and 900 bytes stored, 100 more fit and 101 end the transfer.
        if (bytes > transfer.limit - transfer.body.size()) {
            transfer.overflow = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

}  // namespace https_detail

using https_detail::Transfer;

struct HttpsClient::Impl {
    curl::Multi multi;
    std::vector<std::unique_ptr<Transfer>> transfers;

    // Easy handles must leave the multi handle before they are cleaned up. Open operations finish
    // as cancelled, so nobody holding one waits forever.
    ~Impl() {
        for (const auto& transfer : transfers) {
            curl_multi_remove_handle(multi.get(), transfer->easy.get());
            transfer->operation->Finish(0, {}, "cancelled");
        }
    }
};

namespace {

// Sets every option of a request; false (with the reason) when one is refused, so no request ever runs
// with a check missing.
bool Configure(Transfer& transfer, const HttpsRequest& request, std::string& error) {
    CURL* easy = transfer.easy.get();
    for (const auto& [name, value] : request.headers) {
        // "Name;" is libcurl's form for sending a header without a value; "Name:" would remove the
        // header instead.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (!curl::Append(transfer.headers, line.c_str())) {
            error = "out of memory";
            return false;
        }
    }
    // libcurl takes a timeout of 0 as no limit, so zero and negative values become 1 ms. Rounding
    // up turns 1.5 ms into 2.
    const double seconds = std::max(0.001, static_cast<double>(request.timeoutSeconds));
    const auto timeoutMs = static_cast<long>(std::ceil(seconds * 1000.0));
    const std::string caFile = request.caFile.string();
    // The chain stops at the first refused option. Redirects are not followed, so a 302 ends as an
    // error in Outcome. The file size option catches a length announced too large, while Write
    // catches bodies that grow past the limit.
    const bool ok =
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        // A CA file replaces the system's trust: the built-in certificate folder is dropped with it.
        (caFile.empty() || (curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK &&
                            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK)) &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOPROXY, kLoopbackHosts) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ridgerunner/1.0") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    if (!ok) error = "the HTTPS options could not be set";
    return ok;
}

// The outcome of a finished transfer: the status and, on failure, why.
std::string Outcome(const Transfer& transfer, CURLcode code, long& status) {
    // Stays 0 when no response arrived.
    status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // Tested before the general error branch, which would otherwise describe an overflow as a
    // write failure.
    if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) return LimitMessage(transfer.limit);
    if (code != CURLE_OK) {
        std::string reason = curl_easy_strerror(code);
        if (transfer.errorText[0] != '\0') reason += std::string(": ") + transfer.errorText;
        return reason;
    }
    if (status < 200 || status > 299) return "HTTP " + std::to_string(status);
    return {};
}

}  // namespace

HttpsClient::HttpsClient() : _impl(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    // May be null on failure; Get checks for that before using it.
    _impl->multi.reset(curl_multi_init());
}

HttpsClient::~HttpsClient() = default;

HttpsClient& HttpsClient::Current() { return AddTo(Engine::Current()); }

HttpsClient& HttpsClient::AddTo(Engine& engine) {
    if (HttpsClient* client = engine.GetSystem<HttpsClient>()) return *client;
    return engine.AddSystem(std::make_unique<HttpsClient>());
}

std::shared_ptr<HttpsOperation> HttpsClient::Get(HttpsRequest request) {
    auto operation = std::make_shared<HttpsOperation>();
    const auto refuse = [&](std::string reason) {
        operation->Finish(0, {}, std::move(reason));
        return operation;
    };
    if (!StartsWithHttps(request.url) || HasControlBreak(request.url)) return refuse("only https addresses are allowed");
    for (const auto& [name, value] : request.headers) {
        if (!ValidHeaderName(name) || HasControlBreak(value)) return refuse("invalid request header");
    }
    if (!_impl->multi) return refuse("the HTTPS client could not start");

    auto transfer = std::make_unique<Transfer>();
    transfer->easy.reset(curl_easy_init());
    transfer->limit = request.maxResponseBytes;
    transfer->operation = operation;
    if (!transfer->easy) return refuse("the HTTPS client could not start");
    std::string error;
    if (!Configure(*transfer, request, error)) return refuse(error);
    if (curl_multi_add_handle(_impl->multi.get(), transfer->easy.get()) != CURLM_OK) {
        return refuse("the HTTPS client could not start the request");
    }
    // Listed once libcurl has accepted it; on the earlier returns the unique_ptr frees the
    // transfer. Moving the pointer leaves the Transfer at the address libcurl was given.
    _impl->transfers.push_back(std::move(transfer));
    return operation;
}

std::size_t HttpsClient::ActiveCount() const { return _impl->transfers.size(); }

void HttpsClient::Poll() {
    if (_impl->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(_impl->multi.get(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out first, because removing the handle below invalidates
        // the message.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto& transfers = _impl->transfers;
        const auto it = std::find_if(transfers.begin(), transfers.end(),
                                     [easy](const auto& transfer) { return transfer->easy.get() == easy; });
        if (it == transfers.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        transfers.erase(it);
        curl_multi_remove_handle(_impl->multi.get(), easy);
        long status = 0;
        std::string error = Outcome(*transfer, code, status);
        // The body is passed on even with an error, so the text of a 404 page still reaches the
        // caller.
        transfer->operation->Finish(status, std::move(transfer->body), std::move(error));
    }
}

}  // namespace platform
