#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MainThreadQueue.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/online/RemoteConfig.hpp"

namespace engine {

struct HttpRemoteConfigOptions {
    std::string url;               // empty: every fetch fails at once, without any I/O
    std::filesystem::path dataDir;  // where the last activated values are kept; empty: not kept
    HttpLimits limits = [] {
        HttpLimits l;
        l.connectTimeout = std::chrono::milliseconds(5000);
        l.totalTimeout = std::chrono::milliseconds(10000);
        l.maxBodyBytes = 256 * 1024;
        return l;
    }();
    // How long the server's "429 Too Many Requests" keeps us from asking again.
    std::chrono::seconds throttle{3600};
};

// Remote settings as one JSON object of key to text, fetched over HTTP. Fetched values wait until
// Activate makes them the live set; the live set is then kept in "<data folder>/remote-config.json"
// (written atomically), so that a later start without network reads the values it had last.
class HttpRemoteConfig final : public RemoteConfig {
public:
    static constexpr const char* kFileName = "remote-config.json";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // A kept file that cannot be read back is moved aside as "<file>.damaged-<time>"; this many stay.
    static constexpr int kKeptDamagedCopies = 3;

    HttpRemoteConfig(std::shared_ptr<HttpClient> http, std::shared_ptr<MainThreadQueue> mainThread,
                     HttpRemoteConfigOptions options);
    ~HttpRemoteConfig() override;  // a fetch still running is cancelled; no continuation runs after
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    void SetDefaults(Values defaults, std::function<void()> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchCompletion)> done) override;
    FetchInfo Info() const override;
    void Activate(std::function<void()> done) override;
    std::string GetString(std::string_view key) const override;

    // Reads a settings document. Text members are taken as they are, numbers and true/false as
    // their JSON text; other members are skipped, each named in `skipped`. False (with `error`)
    // when the text is not a JSON object. Both texts are cut for the log.
    static bool ParseDocument(std::string_view text, Values& out, std::string& error, std::string& skipped);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
