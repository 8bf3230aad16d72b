#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MainThreadQueue.hpp"

namespace engine {

// How long and how much one request may take. A hanging or endless server costs at most these.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 3;
};

struct HttpRequest {
    std::string url;           // http or https only
    std::string method = "GET";  // "GET" or "POST"
    std::string body;          // sent with POST
    std::string contentType = "application/octet-stream";
    HttpLimits limits;
};

enum class HttpError {
    None,              // a final status below 400: the body is the answer
    Refused,           // not an http/https address, or too many redirects: nothing was sent for it
    ConnectionFailed,  // no connection, reset, closed early, TLS failure, name not found
    Timeout,           // the connect or the total time-out ran out
    TooLarge,          // the body passed maxBodyBytes; the transfer stopped there
    HttpStatus,        // the server answered 400 or more (status and body are kept)
};
const char* HttpErrorName(HttpError error);

struct HttpResponse {
    std::string url;
    HttpError error = HttpError::None;
    long status = 0;          // the last HTTP status seen, 0 when none
    std::string body;         // never more than maxBodyBytes
    std::string detail;       // why it failed, for the log
    std::size_t bytesReceived = 0;  // body bytes that reached us, kept or not
    double seconds = 0;

    bool ok() const { return error == HttpError::None; }
    // "GET <url>: timeout (...)" and the like, for one log line.
    std::string Describe() const;
};

// Runs on the main thread, through the queue the client was given.
using HttpCallback = std::function<void(const HttpResponse&)>;

// HTTP on libcurl. Every transfer runs on one worker thread (curl's multi interface, a few at a
// time); calls only queue work and return at once. Results come back through the main-thread
// queue, so callbacks run in the frame loop's drain. Once a request is cancelled, or the client
// is shut down, its callback never runs, even if its result is already queued.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    // Enough that a few hanging transfers leave room for the others.
    static constexpr int kMaxConcurrent = 8;

    explicit HttpClient(std::shared_ptr<MainThreadQueue> mainThread);
    ~HttpClient();  // Shutdown()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Any thread. An address that is not http/https is answered Refused without any I/O (still
    // through the queue); when curl could not start, every request is answered ConnectionFailed.
    // After Shutdown nothing is sent and 0 is returned.
    RequestId Send(HttpRequest request, HttpCallback done);
    RequestId Get(std::string url, HttpCallback done, HttpLimits limits = {});

    // Stops the transfer if it runs; its callback will not run. Unknown ids are ignored.
    void Cancel(RequestId id);

    // Aborts every transfer, drops the waiting ones and joins the worker: returns within
    // milliseconds even while a server hangs. Idempotent.
    void Shutdown();

    // Requests whose answer has not yet run on the main thread (waiting, running or queued).
    std::size_t pending() const;

    // Empty when `url` may be fetched, else why not. No I/O.
    static std::string CheckAddress(std::string_view url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A plain GET, the same whichever client the build has: the address and the limits, nothing else.
inline HttpClient::RequestId HttpClient::Get(std::string url, HttpCallback done, HttpLimits limits) {
    HttpRequest request;
    request.url = std::move(url);
    request.limits = limits;
    return Send(std::move(request), std::move(done));
}

}  // namespace engine
