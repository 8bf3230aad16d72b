#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/services/FirebaseStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Coroutine.hpp"
#include "platform/online/RemoteConfig.hpp"

namespace salon {

// A static façade over the online services with a status callback and a time-out. Its service
// calls are inert in this game: the remote values are RemoteConfigManager's, and nothing else calls
// this. Kept so the status flow (no instance, no network, time-out) behaves as callers expect.
class FirebaseHelper final : public engine::Cloneable<FirebaseHelper> {
public:
    using StatusCallback = std::function<void(FirebaseStatus)>;

    static std::string topic;
    static std::string token;
    static std::map<std::string, std::string> defaultRemoteConfig;
    // The time-out loop's wait between steps; empty: one frame.
    static std::optional<double> waitTime;

    bool dontDestroyOnLoad = true;

    // Whether the device has a network (the world's app services when there is an instance).
    static bool IsConnected();

    static engine::Coroutine DoCheckStatus(StatusCallback status, bool initRemote, float timeOut);
    static void FetchRemoteData(StatusCallback status, int cacheExpirationHours, float timeOut);
    static engine::Coroutine DoFetchRemoteData(StatusCallback status, int cacheExpirationHours, float timeOut);
    static void Subscribe();
    static void Unsubscribe();

    static std::string RemoteGetValueString(std::string_view title, std::string defaultValue);
    static int RemoteGetValueInt(std::string_view title, int defaultValue);
    static float RemoteGetValueFloat(std::string_view title, float defaultValue);
    static std::vector<std::string> RemoteGetValueArray(std::string_view title, std::vector<std::string> defaultValue);
    static bool LogTaskCompletion(engine::FetchCompletion task, std::string_view operation);

    static void CheckAndFixDependencies() {}
    static void InitializeFirebase() {}
    static void FetchAsync(StatusCallback) {}
    static void SetUser(std::string_view) {}
    static void LogEvent(std::string_view) {}
    static void LogEarnVirtualCurrency(std::string_view, long) {}
    static void LogSpendVirtualCurrency(std::string_view, std::string_view, long) {}
    static void LogScreen(std::string_view) {}
    static void LogLevelUp(int) {}

    void Awake() override;

    // The façade's instance, for tests.
    static FirebaseHelper* Instance_() { return instance.Get(); }

private:
    static engine::Ref<FirebaseHelper> instance;
};

}  // namespace salon
