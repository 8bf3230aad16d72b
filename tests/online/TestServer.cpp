/*
 * Runs an HTTP server on the loopback address whose paths answer well, badly, slowly or not at
 * all, next to two raw sockets that fail below HTTP. The constructor registers the routes, binds,
 * stores the bodies that need the port, and then starts the threads. Handlers run on the server's
 * threads while a test calls Put, Hits or Posted, so the maps, the list of posts and the release
 * flag share mutex_, and the plain counters are atomic. The destructor undoes this in an order
 * that lets every thread finish before its socket is closed.
 */
#include "tests/online/TestServer.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/render/Png.hpp"

namespace salon::testing::online {

const char* const TestServer::kCatalogue =
    R"({"moreDatas":[{"name":"Cake Shop","uri":"http://icons.example/cake.png","uriLink":"http://games.example/cake"},)"
    R"({"name":"Pet Vet","uri":"http://icons.example/vet.png","uriLink":"http://games.example/vet"}]})";

namespace {

// Returns a bound socket that is not yet listening, and the caller must close it. The port comes
// back through the reference, in host byte order.
int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free one; getsockname below then tells which it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

std::string TestServer::IconPng() { return SolidPng(4, kIconPixel); }

std::string TestServer::SolidPng(int side, const unsigned char (&rgba)[4]) {
    engine::Texture2D icon(side, side);
    // Pixels are four bytes each, so i % 4 walks red, green, blue, alpha: byte 6 is the blue of
    // the second pixel.
    for (std::size_t i = 0; i < icon.Pixels().size(); ++i) icon.Pixels()[i] = rgba[i % 4];
    std::vector<uint8_t> bytes;
    if (!engine::EncodePng(icon, bytes)) throw std::runtime_error("cannot encode the test icon");
    return std::string(bytes.begin(), bytes.end());
}

// Url() puts port_ into the text, so this is of use after the server has bound its port.
std::string TestServer::CatalogueWithIcons() const {
    return R"({"moreDatas":[{"name":"Cake Shop","uri":")" + Url("/icons/cake.png") +
           R"(","uriLink":"http://games.example/cake"},{"name":"Pet Vet","uri":")" + Url("/icons/vet.png") +
           R"(","uriLink":"http://games.example/vet"}]})";
}

// The fixed routes are registered before the catch-all because httplib takes the first pattern
// that matches. A body Put under a fixed path such as /404 is therefore not served. The handlers
// capture this, which stays valid because the class cannot be copied or moved.
TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *server_;
    s.set_keep_alive_max_count(1);  // no idle connection may hold up the stop
    const std::string icon = IconPng();
    Put("/catalogue.json", kCatalogue, "application/json");
    Put("/icon.png", icon, "image/png");
    // Cut off in the middle of a member, so the parser meets the end of the text where it needs a
    // value.
    Put("/invalid.json", "{\"moreDatas\": [ {\"name\": ", "application/json");
    Put("/empty", "", "application/json");

    s.Get("/404", [this](const httplib::Request&, httplib::Response& res) {
        Count("/404");
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    s.Get("/500", [this](const httplib::Request&, httplib::Response& res) {
        Count("/500");
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    s.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
        Count("/big");
        // Called again and again with the offset reached so far: 4096 chunks of 64 KiB make up the
        // 256 MiB, and the next call ends the body.
        res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            if (offset >= kBigBytes) {
                sink.done();
                return true;
            }
            if (!sink.write(chunk.data(), chunk.size())) return false;  // the client went away
            // Counted after a successful write, so a client that gives up early leaves a total
            // well under kBigBytes. The total is shared with /big-declared and is not reset
            // between requests.
            bigSent_ += chunk.size();
            return true;
        });
    });
    s.Get("/big-declared", [this](const httplib::Request&, httplib::Response& res) {
        Count("/big-declared");
        res.set_content_provider(kBigBytes, "application/octet-stream",
                                 [this](size_t, size_t length, httplib::DataSink& sink) {
                                     static const std::string chunk(64 * 1024, 'y');
                                     // The length is what remains of the announced size, so the
                                     // body cannot run past it.
                                     size_t n = std::min(length, chunk.size());
                                     if (!sink.write(chunk.data(), n)) return false;
                                     bigSent_ += n;
                                     return true;
                                 });
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        Count("/slow");
        WaitReleased(kSlowDelay);
        res.set_content("late", "text/plain");
    });
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
        Count("/hang");
        // Raised before the wait, so a test can watch Hanging() to learn that its request has
        // reached the handler.
        ++hanging_;
        // The hour is just a bound; ReleaseHangs() ends the wait, and the client then gets a 503.
        WaitReleased(std::chrono::hours(1));
        --hanging_;
        res.status = 503;
    });
    s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
        Count("/loop");
        res.set_redirect(Url("/loop"));
    });
    s.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
        Count("/to-ftp");
        res.set_redirect("ftp://127.0.0.1/file");
    });
    // Exactly three digits match; /status/20 falls through to the catch-all. Hits are kept per
    // full path, so /status/503 and /status/404 count apart.
    s.Get(R"(/status/(\d{3}))", [this](const httplib::Request& req, httplib::Response& res) {
        Count(req.path);
        res.status = std::stoi(req.matches[1].str());
        res.set_content("status " + req.matches[1].str(), "text/plain");
    });
    s.Get(R"(/hops/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        Count(req.path);
        // /hops/2 leads to /hops/1, then /hops/0, which answers: two redirects and three requests,
        // one hit on each path.
        const int left = std::stoi(req.matches[1].str());
        if (left == 0) res.set_content("arrived", "text/plain");
        else res.set_redirect(Url("/hops/" + std::to_string(left - 1)));
    });
    s.Post("/report", [this](const httplib::Request& req, httplib::Response& res) {
        // Count() takes mutex_ itself and the mutex is not recursive, so it has to be called
        // before the lock below.
        Count("/report");
        {
            std::lock_guard lock(mutex_);
            posted_.push_back(req.body);
        }
        res.set_content("thanks", "text/plain");
    });
    s.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        // Outside the lock for the same reason as in /report. Paths with no body are counted too,
        // so Hits() also shows requests that got a 404.
        Count(req.path);
        std::lock_guard lock(mutex_);
        auto it = bodies_.find(req.path);
        if (it == bodies_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second.first, it->second.second);
    });

    // Binding apart from listening makes the port known before any request can arrive; the bodies
    // that follow contain it.
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server cannot bind 127.0.0.1");
    Put("/icons/cake.png", SolidPng(8, kCakePixel), "image/png");
    Put("/icons/vet.png", SolidPng(8, kVetPixel), "image/png");
    Put("/catalogue-icons.json", CatalogueWithIcons(), "application/json");
    // Started once the routes and bodies are in place. The loop after it holds the constructor
    // until the server runs, so a test can send a request at once.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    resetSocket_ = BindLoopback(resetPort_);
    ::listen(resetSocket_, 16);
    resetThread_ = std::thread([this] { ResetLoop(); });

    // A backlog of zero holds one connection; two more fill it, so later handshakes go unanswered.
    stalledSocket_ = BindLoopback(stalledPort_);
    ::listen(stalledSocket_, 0);
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, because a connection that finds the queue full would otherwise hold up the
        // constructor. The result is ignored, as a connect still in progress is the normal
        // outcome.
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(stalledPort_));
        [[maybe_unused]] int rc = ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open until the destructor, since these connections are what fills the queue.
        stalledClients_.push_back(c);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the handshakes settle
}

TestServer::~TestServer() {
    // Must come first: joining the server thread would otherwise wait for handlers still asleep in
    // /hang or /slow.
    ReleaseHangs();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    // The reset thread polls its socket, so it is joined before that socket is closed.
    resetStop_ = true;
    if (resetThread_.joinable()) resetThread_.join();
    if (resetSocket_ >= 0) ::close(resetSocket_);
    for (int c : stalledClients_) ::close(c);
    if (stalledSocket_ >= 0) ::close(stalledSocket_);
}

void TestServer::ResetLoop() {
    while (!resetStop_.load()) {
        pollfd p{resetSocket_, POLLIN, 0};
        // Waking every 20 ms lets the loop notice resetStop_ without a connection; a timeout and
        // an error both just go round again.
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = ::accept4(resetSocket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Take the request, then close with a zero linger: the peer gets a reset, not an end.
        pollfd c{client, POLLIN, 0};
        // Waits up to half a second for the request, so a silent client cannot hold the loop for
        // long.
        if (::poll(&c, 1, 500) > 0) {
            char buffer[4096];
            [[maybe_unused]] ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        }
        linger hard{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(client);
    }
}

std::string TestServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string TestServer::ResetUrl() const { return "http://127.0.0.1:" + std::to_string(resetPort_) + "/catalogue.json"; }

std::string TestServer::StalledConnectUrl() const {
    return "http://127.0.0.1:" + std::to_string(stalledPort_) + "/catalogue.json";
}

std::string TestServer::ClosedPortUrl() {
    int port = 0;
    int fd = BindLoopback(port);
    ::close(fd);  // bound, never listened: nothing answers there
    return "http://127.0.0.1:" + std::to_string(port) + "/catalogue.json";
}

// Replaces an earlier body for the same path, and may be called while the server runs. The path
// needs its leading slash, since it is compared with the request's path.
void TestServer::Put(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    bodies_[path] = {std::move(body), std::move(contentType)};
}

int TestServer::Hits(const std::string& path) const {
    // Uses find because operator[] would insert an entry; a path not yet requested gives 0.
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

std::vector<std::string> TestServer::Posted() const {
    std::lock_guard lock(mutex_);
    return posted_;
}

void TestServer::ReleaseHangs() {
    {
        // The flag changes under the lock, so a waiter that has just checked it cannot miss the
        // notification. It is not cleared again: later /hang and /slow requests answer at once.
        std::lock_guard lock(mutex_);
        releasing_ = true;
    }
    released_.notify_all();
}

void TestServer::Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++hits_[path];
}

// True when released, false when the limit ran out. The wait gives up mutex_ while sleeping, so
// other handlers can go on counting and serving.
bool TestServer::WaitReleased(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return released_.wait_for(lock, limit, [this] { return releasing_; });
}

}  // namespace salon::testing::online
