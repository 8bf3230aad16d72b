/*
 * Runs HTTP requests on one worker thread that drives a curl multi handle, and hands results back
 * through the main-thread queue. Send() gives a request an id and a ticket and puts it in
 * `incoming`; the worker moves it to `waiting`, then `running`, and on completion classifies it,
 * frees its curl handle and posts the response. The ticket's cancel flag is shared by all these
 * stages, so Cancel() works wherever the request is. `mutex` guards the hand-over to the worker
 * and the registry has a mutex of its own; the two are never held together, so they need no lock
 * order. Shutdown() must join the worker before the multi handle can be destroyed.
 */
#include "platform/online/HttpClient.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/online/AddressText.hpp"
#include "platform/online/CurlLibrary.hpp"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Only where the library is known to be open.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

}  // namespace

// The text check comes first, so an address it turns down is answered without opening libcurl.
// What passes is parsed by curl itself, the same library that will later fetch it, and must have
// an accepted scheme and a host that is not empty.
std::string HttpClient::CheckAddress(std::string_view url) {
    if (std::string why = AddressTextProblem(url); !why.empty()) return why;
    if (!CurlLibrary::Get()) return "libcurl is not installed";
    CURLU* parsed = Curl().url();
    if (!parsed) return "out of memory";
    std::string why;
    // curl needs a terminated string, which a string_view does not promise.
    std::string text(url);
    if (Curl().url_set(parsed, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        why = "not an address";
    } else {
        // Both start as null because curl_free accepts null: the two calls below then fit each
        // path, including the one where a bad scheme means the host is never asked for.
        char* scheme = nullptr;
        char* host = nullptr;
        if (Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) why = "no scheme";
        else why = SchemeProblem(scheme);
        if (why.empty() && (Curl().url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host))
            why = "no host";
        Curl().free(scheme);
        Curl().free(host);
    }
    Curl().url_cleanup(parsed);
    return why;
}

struct HttpClient::Impl {
    // What the main thread and the worker share about one request.
    struct Ticket {
        std::atomic<bool> cancelled{false};
    };
    // curl keeps raw pointers into this object (the callbacks' user data, the error buffer, the
    // POST body), so it must stay at one address until Release() has run. That is why it is passed
    // around as a unique_ptr and never copied.
    struct Transfer {
        RequestId id = 0;
        HttpRequest request;
        HttpCallback done;
        std::shared_ptr<Ticket> ticket;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpResponse response;
        // Tells our own stop in OnBody from another write error, since curl reports both with the
        // same code.
        bool overCap = false;
        const std::atomic<bool>* stopping = nullptr;
        Clock::time_point started;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    std::shared_ptr<MainThreadQueue> mainThread;
    // False once shut down: results already queued are dropped when drained.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::atomic<bool> stopping{false};
    std::atomic<bool> broken{false};  // curl could not start: every request fails at once
    std::once_flag begun;
    // Created in Begin() before the worker exists. From then until the join only the worker drives
    // it; other threads may call nothing but multi_wakeup on it.
    CURLM* multi = nullptr;
    std::thread worker;

    // Requests not yet answered on the main thread. Shared with the queued results, which take
    // themselves out when drained.
    struct Registry {
        std::mutex mutex;
        std::unordered_map<RequestId, std::shared_ptr<Ticket>> tickets;
        void Erase(RequestId id) {
            std::lock_guard lock(mutex);
            tickets.erase(id);
        }
    };
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();

    mutable std::mutex mutex;  // guards the two below
    std::deque<std::unique_ptr<Transfer>> incoming;
    // Incremented before use, so the first id is 1 and 0 stays free to mean "not sent".
    RequestId nextId = 0;

    // Worker thread only.
    std::list<std::unique_ptr<Transfer>> waiting;
    // Keyed by the easy handle, because that is what curl's completion messages carry.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

    // Returning fewer bytes than were given makes curl end the transfer with CURLE_WRITE_ERROR.
    // With a cap of 1000, 900 bytes held and a chunk of 200, the sum 1100 is over: nothing is
    // appended, yet bytesReceived becomes 1100. A body of exactly 1000 is accepted.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->response.bytesReceived += n;
        if (t->response.body.size() + n > t->request.limits.maxBodyBytes) {
            t->overCap = true;
            return 0;  // curl stops the transfer here: memory never goes past the cap
        }
        if (t->response.body.empty()) {
            // A declared length that fits is reserved once, instead of growing by doubling.
            curl_off_t declared = -1;
            // The length stays at -1 when the server declares none; the string then simply grows
            // as data comes.
            if (Curl().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK &&
                declared > 0 && static_cast<std::size_t>(declared) <= t->request.limits.maxBodyBytes)
                t->response.body.reserve(static_cast<std::size_t>(declared));
        }
        t->response.body.append(data, n);
        return n;
    }

    // A result other than 0 makes curl abort the transfer. This lets a cancel or a shutdown take
    // effect inside multi_perform, without waiting for the next turn of the worker's loop.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        return (t->stopping->load() || t->ticket->cancelled.load()) ? 1 : 0;
    }

    // On false the easy handle and the header list may already exist; the caller must still call
    // Release().
    bool Start(Transfer& t) {
        t.easy = Curl().easy_init();
        if (!t.easy) return false;
        const HttpLimits& lim = t.request.limits;
        CURL* e = t.easy;
        Curl().easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // With maxRedirects at 0 a redirect is not followed but is itself the final answer: a 302
        // is below 400, so Classify() reports it as None.
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, lim.maxRedirects > 0 ? 1L : 0L);
        Curl().easy_setopt(e, CURLOPT_MAXREDIRS, lim.maxRedirects);
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(lim.connectTimeout.count()));
        Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(lim.totalTimeout.count()));
        // A declared length over the cap is refused before the body starts.
        Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.maxBodyBytes));
        // Keeps curl from using signals for its time-outs, which would not be sound in a program
        // with several threads.
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(e, CURLOPT_USERAGENT, "salon");
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
        Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
        Curl().easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        Curl().easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (t.request.method == "POST") {
            Curl().easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy the body, so the request must live as long as the handle. The
            // size is passed separately, which lets the body contain zero bytes.
            Curl().easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
            Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            std::string type = "Content-Type: " + t.request.contentType;
            t.headers = Curl().slist_append(t.headers, type.c_str());
            Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        }
        // OnProgress reads this pointer without a check, so it must be set before the handle can
        // run.
        t.stopping = &stopping;
        t.started = Clock::now();
        return Curl().multi_add_handle(multi, e) == CURLM_OK;
    }

    // Needs the easy handle for the status and the general error text, so it must run before
    // Release(). The status is read for failures too: a transfer that broke off after the headers
    // still shows what the server said.
    static void Classify(Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        long status = 0;
        Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        auto detail = [&] { r.detail = t.errorText[0] ? t.errorText : Curl().easy_strerror(code); };
        switch (code) {
            case CURLE_OK:
                // curl counts an answered request as a success whatever its status: a 404 arrives
                // here as CURLE_OK and becomes HttpStatus with its body kept, while a 204 becomes
                // None.
                r.error = status >= 400 ? HttpError::HttpStatus : HttpError::None;
                break;
            case CURLE_WRITE_ERROR:
            case CURLE_FILESIZE_EXCEEDED:
                // The cap can be hit in two ways: a declared length that curl refuses by itself,
                // or the running count in OnBody.
                r.error = t.overCap || code == CURLE_FILESIZE_EXCEEDED ? HttpError::TooLarge
                                                                        : HttpError::ConnectionFailed;
                r.detail = "more than " + std::to_string(t.request.limits.maxBodyBytes) + " bytes";
                r.body.clear();
                r.body.shrink_to_fit();
                break;
            case CURLE_OPERATION_TIMEDOUT:
                r.error = HttpError::Timeout;
                detail();
                break;
            case CURLE_UNSUPPORTED_PROTOCOL:
            case CURLE_TOO_MANY_REDIRECTS:
            case CURLE_URL_MALFORMAT:
                r.error = HttpError::Refused;
                detail();
                break;
            default:
                r.error = HttpError::ConnectionFailed;
                detail();
                break;
        }
        // Half a body is never passed on as if it were an answer.
        if (r.error != HttpError::None && r.error != HttpError::HttpStatus) r.body.clear();
    }

    // Any thread: hands the result to the main thread.
    void Post(RequestId id, std::shared_ptr<Ticket> ticket, HttpCallback done, HttpResponse response) {
        std::weak_ptr<Registry> weak = registry;
        // Captures shared and weak pointers instead of `this`, because the queue may run this
        // after the client has been destroyed. The cancel flag is read when the result is drained,
        // so a cancel made while it sits in the queue still counts.
        bool posted = mainThread->Post([alive = alive, weak, id, ticket, done = std::move(done),
                                        response = std::move(response)]() {
            // Erased before the callback, so pending() called from inside it no longer counts this
            // request.
            if (auto r = weak.lock()) r->Erase(id);
            if (alive->load() && !ticket->cancelled.load() && done) done(response);
        });
        // A closed queue will not run the lambda, so the entry must be taken out here or pending()
        // would go on counting it.
        if (!posted) registry->Erase(id);
    }

    void Deliver(std::unique_ptr<Transfer> t) {
        if (t->ticket->cancelled.load()) {
            registry->Erase(t->id);
            return;
        }
        t->response.seconds = std::chrono::duration<double>(Clock::now() - t->started).count();
        Post(t->id, t->ticket, std::move(t->done), std::move(t->response));
    }

    // The handle leaves the multi before it is destroyed, and the header list goes last because
    // the handle refers to it. Clearing both pointers makes a second call harmless.
    void Release(Transfer& t) {
        if (t.easy) {
            Curl().multi_remove_handle(multi, t.easy);
            Curl().easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        Curl().slist_free_all(t.headers);
        t.headers = nullptr;
    }

    // The first request opens libcurl and starts the worker: a game with no address loads neither.
    void Begin() {
        // Threads that send at the same moment wait here until the multi handle and the worker
        // exist. A failure is final: the flag is spent, so later calls do not try again.
        std::call_once(begun, [this] {
            if (!CurlLibrary::Get()) {
                broken = true;  // said in the log by the library
                return;
            }
            multi = Curl().multi_init();
            if (!multi) {
                Log::Error("http: cannot start (curl gives no multi handle); every request fails, the game plays offline");
                broken = true;
                return;
            }
            worker = std::thread([this] { Run(); });
        });
    }

    void Run() {
        while (!stopping.load()) {
            {
                // Held only while pointers are moved, so Send() does not wait for network work.
                std::lock_guard lock(mutex);
                while (!incoming.empty()) {
                    waiting.push_back(std::move(incoming.front()));
                    incoming.pop_front();
                }
            }
            // Cancelled ones go at once, running or not.
            waiting.remove_if([this](const std::unique_ptr<Transfer>& t) {
                if (!t->ticket->cancelled.load()) return false;
                registry->Erase(t->id);
                return true;
            });
            for (auto it = running.begin(); it != running.end();) {
                if (it->second->ticket->cancelled.load()) {
                    Release(*it->second);
                    registry->Erase(it->second->id);
                    it = running.erase(it);
                } else {
                    ++it;
                }
            }
            // With ten requests sent at once, eight start and two stay in `waiting`, in the order
            // they came.
            while (!waiting.empty() && running.size() < static_cast<size_t>(kMaxConcurrent)) {
                std::unique_ptr<Transfer> t = std::move(waiting.front());
                waiting.pop_front();
                if (!Start(*t)) {
                    t->response.error = HttpError::ConnectionFailed;
                    t->response.detail = "could not start the transfer";
                    Release(*t);
                    Deliver(std::move(t));
                    continue;
                }
                CURL* key = t->easy;
                running.emplace(key, std::move(t));
            }
            int still = 0;
            Curl().multi_perform(multi, &still);
            int left = 0;
            while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                running.erase(it);
                // The message belongs to curl and does not outlive the handle's removal, so its
                // result is read before Release(). Deliver() comes last because it gives the
                // response away.
                Classify(*t, msg->data.result);
                Release(*t);
                Deliver(std::move(t));
            }
            if (stopping.load()) break;
            // Sleeps until a socket is ready, curl's next time-out, or a wake-up from Send,
            // Cancel or Shutdown.
            Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // The leftovers are freed while the multi handle still exists, and no result is posted for
        // them.
        for (auto& [easy, t] : running) Release(*t);
        running.clear();
        waiting.clear();
    }
};

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> mainThread) : impl_(std::make_unique<Impl>()) {
    impl_->mainThread = std::move(mainThread);
    if (!impl_->mainThread) impl_->mainThread = std::make_shared<MainThreadQueue>();  // answers go nowhere
}

HttpClient::~HttpClient() {
    Shutdown();
    // The worker has been joined by now and its handles removed, so nothing uses the multi any
    // more. A null multi means curl never started, and then Curl() must not be called: there may
    // be no library behind it.
    if (impl_->multi) Curl().multi_cleanup(impl_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
    Impl& m = *impl_;
    if (m.stopping.load() && !m.broken.load()) return 0;
    m.Begin();
    auto t = std::make_unique<Impl::Transfer>();
    t->ticket = std::make_shared<Impl::Ticket>();
    t->response.url = request.url;
    // The checks run in this order and the first failure is the one reported. A request with a
    // wrong method and a bad address is refused for its method.
    if (m.broken.load()) {
        t->response.error = HttpError::ConnectionFailed;
        t->response.detail = "the HTTP client could not start";
    } else if (request.method != "GET" && request.method != "POST") {
        t->response.error = HttpError::Refused;
        t->response.detail = "method '" + request.method + "' is not GET or POST";
    } else if (std::string why = CheckAddress(request.url); !why.empty()) {
        t->response.error = HttpError::Refused;
        t->response.detail = why;
    }
    t->request = std::move(request);
    t->done = std::move(done);
    RequestId id;
    {
        std::lock_guard lock(m.mutex);
        id = ++m.nextId;
    }
    t->id = id;
    {
        // The ticket must be registered before the request can reach the worker or the queue.
        // Otherwise a quick answer could erase the id before it was added, and the entry would
        // stay in pending() for good.
        std::lock_guard lock(m.registry->mutex);
        m.registry->tickets.emplace(id, t->ticket);
    }
    if (t->response.error != HttpError::None) {
        // Refused (or unable) before any I/O, but answered the same way as every other result.
        m.Post(id, t->ticket, std::move(t->done), std::move(t->response));
        return id;
    }
    {
        std::lock_guard lock(m.mutex);
        m.incoming.push_back(std::move(t));
    }
    // The worker may be asleep in multi_poll; without this the request could wait up to a second
    // before it starts.
    Curl().multi_wakeup(m.multi);
    return id;
}

// Only sets the flag and forgets the id, so pending() drops at once. The ticket itself lives on in
// the transfer or the queued result, where the flag is checked. A request already answered is no
// longer registered and counts as unknown.
void HttpClient::Cancel(RequestId id) {
    Impl& m = *impl_;
    {
        std::lock_guard lock(m.registry->mutex);
        auto it = m.registry->tickets.find(id);
        if (it == m.registry->tickets.end()) return;
        it->second->cancelled = true;
        m.registry->tickets.erase(it);
    }
    if (m.multi) Curl().multi_wakeup(m.multi);
}

void HttpClient::Shutdown() {
    Impl& m = *impl_;
    // Send() returns 0 only while this is clear, so a client that failed to start also gives 0
    // from here on.
    m.broken = false;
    // Cleared before the worker is told to stop: whatever it still finishes and posts in the
    // meantime is then dropped when drained.
    m.alive->store(false);
    m.stopping = true;
    if (m.multi) Curl().multi_wakeup(m.multi);
    // After a first call the thread is no longer joinable, so a repeated call passes straight
    // through.
    if (m.worker.joinable()) m.worker.join();
    {
        std::lock_guard lock(m.mutex);
        m.incoming.clear();
    }
    std::lock_guard lock(m.registry->mutex);
    m.registry->tickets.clear();
}

std::size_t HttpClient::pending() const {
    std::lock_guard lock(impl_->registry->mutex);
    return impl_->registry->tickets.size();
}

}  // namespace engine
