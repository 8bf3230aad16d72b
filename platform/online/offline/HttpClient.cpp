// An HTTP client with no network: every request is answered "connection failed" through the
// main-thread queue, as a desktop without network would answer, so the game takes its offline
// paths. Addresses are still checked, and refused the same way. The threadless paths' own tests
// build with it (tests/nothreads); the browser build has its fetch client (web/HttpClient.cpp).
#include "platform/online/HttpClient.hpp"

#include <mutex>
#include <unordered_set>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/online/AddressText.hpp"

namespace engine {

std::string HttpClient::CheckAddress(std::string_view url) { return AddressProblem(url); }

struct HttpClient::Impl {
    std::shared_ptr<MainThreadQueue> mainThread;
    // Requests not yet answered on the main thread; shared with the queued answers.
    struct Registry {
        std::mutex mutex;
        std::unordered_set<RequestId> open;
        bool alive = true;
    };
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    RequestId nextId = 0;
};

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> mainThread) : impl_(std::make_unique<Impl>()) {
    impl_->mainThread = mainThread ? std::move(mainThread) : std::make_shared<MainThreadQueue>();
    Log::Info("http: this build has no network; the game plays offline");
}

HttpClient::~HttpClient() { Shutdown(); }

HttpClient::RequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
    Impl& m = *impl_;
    HttpResponse response;
    response.url = request.url;
    RequestId id = 0;
    {
        std::lock_guard lock(m.registry->mutex);
        if (!m.registry->alive) return 0;
        id = ++m.nextId;
        m.registry->open.insert(id);
    }
    if (request.method != "GET" && request.method != "POST") {
        response.error = HttpError::Refused;
        response.detail = "method '" + request.method + "' is not GET or POST";
    } else if (std::string why = CheckAddress(request.url); !why.empty()) {
        response.error = HttpError::Refused;
        response.detail = why;
    } else {
        response.error = HttpError::ConnectionFailed;
        response.detail = "this build has no network";
    }
    std::weak_ptr<Impl::Registry> weak = m.registry;
    const bool posted = m.mainThread->Post([weak, id, done = std::move(done), response = std::move(response)] {
        auto registry = weak.lock();
        if (!registry) return;
        {
            std::lock_guard lock(registry->mutex);
            // Cancelled, or the client shut down: the answer is dropped.
            if (!registry->alive || registry->open.erase(id) == 0) return;
        }
        if (done) done(response);
    });
    if (!posted) {
        std::lock_guard lock(m.registry->mutex);
        m.registry->open.erase(id);
    }
    return id;
}

void HttpClient::Cancel(RequestId id) {
    std::lock_guard lock(impl_->registry->mutex);
    impl_->registry->open.erase(id);
}

void HttpClient::Shutdown() {
    std::lock_guard lock(impl_->registry->mutex);
    impl_->registry->alive = false;
    impl_->registry->open.clear();
}

std::size_t HttpClient::pending() const {
    std::lock_guard lock(impl_->registry->mutex);
    return impl_->registry->open.size();
}

}  // namespace engine
