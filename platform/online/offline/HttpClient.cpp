// The HTTP client of builds without libcurl (the browser's, for now): every request is answered
// "connection failed" through the main-thread queue, as a desktop without network would answer,
// so the game takes its offline paths. Addresses are still checked, and refused the same way.
#include "platform/online/HttpClient.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/online/AddressText.hpp"

namespace engine {

std::string HttpClient::CheckAddress(std::string_view url) {
    if (std::string why = AddressTextProblem(url); !why.empty()) return why;
    const auto colon = url.find(':');
    const auto isSchemeChar = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar))
        return "not an address";
    if (std::string why = SchemeProblem(url.substr(0, colon)); !why.empty()) return why;
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "not an address";
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') host = host.substr(0, host.find(']') + 1);
    else host = host.substr(0, host.find(':'));
    if (host.empty() || host == "[]") return "no host";
    return {};
}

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

HttpClient::RequestId HttpClient::Get(std::string url, HttpCallback done, HttpLimits limits) {
    HttpRequest request;
    request.url = std::move(url);
    request.limits = limits;
    return Send(std::move(request), std::move(done));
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
