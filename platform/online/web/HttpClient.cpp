// The browser build's HTTP client: the same interface, limits, refusals and answers as the desktop's
// libcurl client, with the browser's fetch doing the transfers (HttpFetch.js). The page has one
// thread: the browser calls back between frames, and each answer still waits in the main-thread
// queue for the frame's drain, as on the desktop. Fetch needs no SharedArrayBuffer, so the page works
// on a server without cross-origin isolation.
//
// What a page cannot do the same: the browser follows up to 20 redirects whatever maxRedirects says
// (0 still means none), the connect time-out runs until the answer's head arrives, and a server on
// another origin must allow this page (CORS) or the answer reads as "connection failed".
#include "platform/online/HttpClient.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/online/AddressText.hpp"

extern "C" {
// HttpFetch.js.
void salon_http_start(int key, const char* url, const char* method, const char* body, int bodyLength,
                      const char* contentType, int connectMs, int totalMs, int follow);
void salon_http_abort(int key);
}

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// How a fetch ended, as HttpFetch.js says it.
enum FetchEnd : int {
    kOk = 0,
    kUnreachable = 1,
    kOffline = 2,
    kConnectTimeout = 3,
    kTotalTimeout = 4,
    kTooLarge = 5,
    kRedirect = 6,
    kBadAddress = 7,
    kBroken = 8,
};

std::string Milliseconds(std::chrono::milliseconds ms) { return std::to_string(ms.count()) + " ms"; }

// The browser's timers take an int of milliseconds; 0 is none, as for libcurl.
int TimerMs(std::chrono::milliseconds ms) {
    return static_cast<int>(std::clamp<long long>(ms.count(), 0, std::numeric_limits<int>::max()));
}

// Outside HttpClient, so that the browser's calls below can reach it.
struct FetchClient {
    using RequestId = HttpClient::RequestId;
    struct Transfer {
        RequestId id = 0;
        int key = 0;  // the browser's name for it
        HttpRequest request;
        HttpCallback done;
        HttpResponse response;
        Clock::time_point started;
    };

    // Requests not yet answered on the main thread; shared with the queued answers, which take
    // themselves out when drained.
    struct Registry {
        std::unordered_set<RequestId> open;
        bool alive = true;
    };

    std::shared_ptr<MainThreadQueue> mainThread;
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    RequestId nextId = 0;
    std::deque<std::unique_ptr<Transfer>> waiting;
    std::unordered_map<int, std::unique_ptr<Transfer>> running;

    // Which client runs which key: the browser's calls find their transfer here. Never destroyed,
    // so a call during the program's exit finds an empty table rather than a freed one.
    static std::unordered_map<int, FetchClient*>& Owners() {
        static auto* owners = new std::unordered_map<int, FetchClient*>();
        return *owners;
    }
    static Transfer* Find(int key) {
        auto owner = Owners().find(key);
        if (owner == Owners().end()) return nullptr;
        auto it = owner->second->running.find(key);
        return it == owner->second->running.end() ? nullptr : it->second.get();
    }

    void Post(RequestId id, HttpCallback done, HttpResponse response) {
        std::weak_ptr<Registry> weak = registry;
        const bool posted = mainThread->Post([weak, id, done = std::move(done), response = std::move(response)] {
            auto r = weak.lock();
            // Cancelled, or the client shut down: the answer is dropped.
            if (!r || !r->alive || r->open.erase(id) == 0) return;
            if (done) done(response);
        });
        if (!posted) registry->open.erase(id);
    }

    void StartWaiting() {
        static int nextKey = 0;
        while (!waiting.empty() && running.size() < static_cast<std::size_t>(HttpClient::kMaxConcurrent)) {
            std::unique_ptr<Transfer> t = std::move(waiting.front());
            waiting.pop_front();
            if (!registry->open.contains(t->id)) continue;  // cancelled while it waited
            if (++nextKey <= 0) nextKey = 1;
            t->key = nextKey;
            t->started = Clock::now();
            const HttpRequest& r = t->request;
            const int key = t->key;
            Owners()[key] = this;
            running.emplace(key, std::move(t));
            salon_http_start(key, r.url.c_str(), r.method.c_str(), r.body.data(), static_cast<int>(r.body.size()),
                             r.contentType.c_str(), TimerMs(r.limits.connectTimeout), TimerMs(r.limits.totalTimeout),
                             r.limits.maxRedirects > 0 ? 1 : 0);
        }
    }

    // The browser ended it: the answer goes to the queue and the next waiting one starts.
    void End(int key, int how, long status) {
        auto it = running.find(key);
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        Owners().erase(key);
        Classify(*t, how, status);
        t->response.seconds = std::chrono::duration<double>(Clock::now() - t->started).count();
        Post(t->id, std::move(t->done), std::move(t->response));
        StartWaiting();
    }

    static void Classify(Transfer& t, int how, long status) {
        HttpResponse& r = t.response;
        const HttpLimits& lim = t.request.limits;
        r.status = status;
        switch (how) {
            case kOk: r.error = status >= 400 ? HttpError::HttpStatus : HttpError::None; break;
            case kTooLarge:
                r.error = HttpError::TooLarge;
                r.detail = "more than " + std::to_string(lim.maxBodyBytes) + " bytes";
                break;
            case kConnectTimeout:
                r.error = HttpError::Timeout;
                r.detail = "no answer within " + Milliseconds(lim.connectTimeout);
                break;
            case kTotalTimeout:
                r.error = HttpError::Timeout;
                r.detail = "not done within " + Milliseconds(lim.totalTimeout) + " with " +
                           std::to_string(r.bytesReceived) + " bytes received";
                break;
            case kRedirect:
                r.error = HttpError::Refused;
                r.detail = "the server redirects, and this request follows no redirects";
                break;
            case kBadAddress:
                r.error = HttpError::Refused;
                r.detail = "the browser cannot read the address";
                break;
            case kOffline:
                r.error = HttpError::ConnectionFailed;
                r.detail = "the browser is offline";
                break;
            case kBroken:
                r.error = HttpError::ConnectionFailed;
                r.detail = "the transfer broke off";
                break;
            default:
                r.error = HttpError::ConnectionFailed;
                r.detail = "the browser could not reach it, or CORS keeps this page from reading it";
                break;
        }
        if (r.error != HttpError::None && r.error != HttpError::HttpStatus) {
            r.body.clear();
            r.body.shrink_to_fit();
        }
    }

    void Abort(int key) {
        salon_http_abort(key);
        Owners().erase(key);
        running.erase(key);
    }
};

}  // namespace

struct HttpClient::Impl {
    FetchClient client;
};

std::string HttpClient::CheckAddress(std::string_view url) { return AddressProblem(url); }

}  // namespace engine

// Called by HttpFetch.js.
extern "C" {

// The answer's head: false stops the transfer when its declared length is over the cap.
EMSCRIPTEN_KEEPALIVE int salon_http_head(int key, int status, double declaredLength) {
    engine::FetchClient::Transfer* t = engine::FetchClient::Find(key);
    if (!t) return 0;
    t->response.status = status;
    if (declaredLength > static_cast<double>(t->request.limits.maxBodyBytes)) return 0;
    // A declared length that fits is reserved once, instead of growing by doubling.
    if (declaredLength > 0) t->response.body.reserve(static_cast<std::size_t>(declaredLength));
    return 1;
}

// Room for the next `length` body bytes, or null when they would pass the cap: memory never goes
// past it, and the browser stops the transfer.
EMSCRIPTEN_KEEPALIVE char* salon_http_room(int key, int length) {
    engine::FetchClient::Transfer* t = engine::FetchClient::Find(key);
    if (!t || length < 0) return nullptr;
    const auto n = static_cast<std::size_t>(length);
    t->response.bytesReceived += n;
    std::string& body = t->response.body;
    if (body.size() + n > t->request.limits.maxBodyBytes) return nullptr;
    const std::size_t at = body.size();
    body.resize(at + n);
    return body.data() + at;
}

EMSCRIPTEN_KEEPALIVE void salon_http_end(int key, int how, int status) {
    auto& owners = engine::FetchClient::Owners();
    auto owner = owners.find(key);
    if (owner != owners.end()) owner->second->End(key, how, status);
}

}  // extern "C"

namespace engine {

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> mainThread) : impl_(std::make_unique<Impl>()) {
    // Without a queue the answers go nowhere.
    impl_->client.mainThread = mainThread ? std::move(mainThread) : std::make_shared<MainThreadQueue>();
}

HttpClient::~HttpClient() { Shutdown(); }

HttpClient::RequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
    FetchClient& m = impl_->client;
    if (!m.registry->alive) return 0;
    auto t = std::make_unique<FetchClient::Transfer>();
    t->response.url = request.url;
    if (request.method != "GET" && request.method != "POST") {
        t->response.error = HttpError::Refused;
        t->response.detail = "method '" + request.method + "' is not GET or POST";
    } else if (std::string why = CheckAddress(request.url); !why.empty()) {
        t->response.error = HttpError::Refused;
        t->response.detail = why;
    }
    t->id = ++m.nextId;
    t->request = std::move(request);
    t->done = std::move(done);
    m.registry->open.insert(t->id);
    const RequestId id = t->id;
    if (t->response.error != HttpError::None) {
        // Refused before any I/O, but answered the same way as every other result.
        m.Post(id, std::move(t->done), std::move(t->response));
        return id;
    }
    m.waiting.push_back(std::move(t));
    m.StartWaiting();
    return id;
}

void HttpClient::Cancel(RequestId id) {
    FetchClient& m = impl_->client;
    if (m.registry->open.erase(id) == 0) return;
    for (auto it = m.running.begin(); it != m.running.end(); ++it) {
        if (it->second->id != id) continue;
        m.Abort(it->first);
        m.StartWaiting();
        return;
    }
    std::erase_if(m.waiting, [id](const std::unique_ptr<FetchClient::Transfer>& t) { return t->id == id; });
}

void HttpClient::Shutdown() {
    FetchClient& m = impl_->client;
    m.registry->alive = false;
    m.registry->open.clear();
    m.waiting.clear();
    while (!m.running.empty()) m.Abort(m.running.begin()->first);
}

std::size_t HttpClient::pending() const { return impl_->client.registry->open.size(); }

}  // namespace engine
