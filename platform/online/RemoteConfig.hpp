#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// How an asynchronous fetch ended.
enum class FetchCompletion { Completed, Faulted, Canceled };

// What the service knows of its last fetch.
struct FetchInfo {
    static constexpr int kSuccess = 0, kFailure = 1, kPending = 2;
    static constexpr int kNoReason = 0, kThrottled = 1, kError = 2;
    int lastFetchStatus = kPending;
    int failureReason = kNoReason;
    std::string throttledUntil;  // readable time, empty when not throttled
    std::string lastFetchTime;   // readable time of the last successful fetch, empty when none
};

// Key-value settings that come from a configured address. Values read are the defaults until a
// fetched document has been activated. Every continuation runs on the main thread, never inside
// the call that started it.
class RemoteConfig {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    virtual ~RemoteConfig() = default;

    virtual void SetDefaults(Values defaults, std::function<void()> done) = 0;
    // Zero expiration asks the server every time.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchCompletion)> done) = 0;
    virtual FetchInfo Info() const = 0;
    virtual void Activate(std::function<void()> done) = 0;
    // Empty text for a key that is neither fetched nor defaulted.
    virtual std::string GetString(std::string_view key) const = 0;
};

}  // namespace engine
