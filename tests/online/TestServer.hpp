#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace salon::testing::online {

// A web server on 127.0.0.1 at a free port, in its own thread, for the online tests and benchmarks.
// Fixed paths answer the ways a real server can go wrong:
//   /catalogue.json  a two-game catalogue (kCatalogue)     /icon.png  a 4x4 PNG (IconPng())
//   /empty  200 with no body     /404, /500     /invalid.json  text that is not JSON
//   /big  a chunked body of kBigBytes (bytes actually sent: bigBytesSent())
//   /big-declared  a body announced as kBigBytes long
//   /slow  answers after kSlowDelay     /hang  never answers (until the server goes)
//   /loop  redirects to itself           /to-ftp  redirects to an ftp address
//   /status/<n>  answers status n        /hops/<n>  n redirects, then 200 "arrived"
//   /report  (POST) keeps the body (Posted())
//   /catalogue-icons.json  the same two games with their icons here (CatalogueWithIcons()):
//   /icons/cake.png and /icons/vet.png, 8x8 of kCakePixel and kVetPixel
// Put() adds more. ResetUrl() and StalledConnectUrl() are raw ports of their own.
class TestServer {
public:
    static constexpr std::size_t kBigBytes = 256u * 1024 * 1024;
    static constexpr std::chrono::milliseconds kSlowDelay{3000};
    static const char* const kCatalogue;

    TestServer();
    ~TestServer();  // lets the hanging answers go, stops, joins: fast
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string Url(std::string_view path) const;
    std::string ResetUrl() const;
    // A port whose queue of connections is full and never accepted: connecting there stalls.
    std::string StalledConnectUrl() const;
    // An address where nothing listens.
    static std::string ClosedPortUrl();
    // 4x4, every pixel kIconPixel (RGBA).
    static std::string IconPng();
    static constexpr unsigned char kIconPixel[4] = {0x33, 0x66, 0xcc, 0xff};
    static constexpr unsigned char kCakePixel[4] = {0xff, 0x9e, 0xc4, 0xff};
    static constexpr unsigned char kVetPixel[4] = {0x6e, 0xe0, 0x7e, 0xff};
    // A square PNG of `side` pixels, every one `rgba`.
    static std::string SolidPng(int side, const unsigned char (&rgba)[4]);
    // The two games of kCatalogue with icon addresses on this server.
    std::string CatalogueWithIcons() const;

    void Put(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
    int Hits(const std::string& path) const;  // requests seen for a path
    int Hanging() const { return hanging_.load(); }
    std::size_t bigBytesSent() const { return bigSent_.load(); }
    std::vector<std::string> Posted() const;
    void ReleaseHangs();

private:
    void Count(const std::string& path);
    bool WaitReleased(std::chrono::milliseconds limit);
    void ResetLoop();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::map<std::string, std::pair<std::string, std::string>> bodies_;
    std::map<std::string, int> hits_;
    std::vector<std::string> posted_;
    std::atomic<int> hanging_{0};
    std::atomic<std::size_t> bigSent_{0};

    int resetSocket_ = -1;
    int resetPort_ = 0;
    std::atomic<bool> resetStop_{false};
    std::thread resetThread_;

    int stalledSocket_ = -1;
    int stalledPort_ = 0;
    std::vector<int> stalledClients_;
};

}  // namespace salon::testing::online
