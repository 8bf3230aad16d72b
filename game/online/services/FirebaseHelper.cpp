/*
 * Static calls that lean on one scene instance, which lends them its world and runs their
 * coroutine. FetchRemoteData checks for an instance and a network and starts DoFetchRemoteData,
 * which checks again and then waits on a completion the inert FetchAsync never gives, so a run
 * that is not cut short ends in TimeOut. The value getters hand back the caller's default.
 */
#include "game/online/services/FirebaseHelper.hpp"

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/online/AppServices.hpp"

namespace salon {

std::string FirebaseHelper::topic = "default";
std::string FirebaseHelper::token;
std::map<std::string, std::string> FirebaseHelper::defaultRemoteConfig;
std::optional<double> FirebaseHelper::waitTime;
engine::Ref<FirebaseHelper> FirebaseHelper::instance;

namespace {
void Null() { engine::Log::Error("[Firebase] NULL"); }
}  // namespace

void FirebaseHelper::Awake() {
    try {
        // The first living instance keeps the role; a later one changes nothing and is not kept
        // across scene loads by this call.
        if (!instance) {
            instance = this;
            if (dontDestroyOnLoad) world().DontDestroyOnLoad(gameObject());
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FirebaseHelper] Exception: ") + e.what());
    }
}

bool FirebaseHelper::IsConnected() {
    if (FirebaseHelper* self = instance.Get())
        if (auto* services = self->world().Get<engine::AppServices>()) return services->IsConnected();
    // Reached with no instance, or when its world provides no app services.
    return engine::HasNetworkInterface();
}

engine::Coroutine FirebaseHelper::DoCheckStatus(StatusCallback status, bool, float) {
    // Faulted is the one status reported here; with an instance the routine ends without calling
    // back.
    if (!instance) {
        if (status) status(FirebaseStatus::Faulted);
        Null();
    }
    // This keeps the function a coroutine although it never waits.
    co_return;
}

void FirebaseHelper::FetchRemoteData(StatusCallback status, int cacheExpirationHours, float timeOut) {
    engine::Log::Info("[Firebase] FetchRemoteData");
    if (!instance || !IsConnected()) {
        if (status) status(FirebaseStatus::Faulted);
        Null();
        return;
    }
    instance->StartCoroutine(DoFetchRemoteData(std::move(status), cacheExpirationHours, timeOut));
}

engine::Coroutine FirebaseHelper::DoFetchRemoteData(StatusCallback status, int, float timeOut) {
    engine::Log::Info("[Firebase] DoFetchRemoteData");
    // Repeated because this routine is public and can be started without going through
    // FetchRemoteData.
    if (!instance || !IsConnected()) {
        if (status) status(FirebaseStatus::Faulted);
        Null();
        co_return;
    }
    // True until an outcome is settled. The routine and the callback share it, so a completion
    // arriving after the time-out finds it false and is dropped.
    auto inProgress = std::make_shared<bool>(true);
    // What a real fetch would call; the inert one never does.
    StatusCallback completed = [inProgress, status](FirebaseStatus s) {
        if (!*inProgress) return;
        if (status) status(s);
        *inProgress = false;
    };
    FetchAsync(completed);
    float elapsed = 0;
    // A timeOut of zero or less skips the loop and reports TimeOut at once. At 0.25 s a frame with
    // waitTime empty, a timeOut of 1 takes four passes.
    while (elapsed < timeOut && *inProgress) {
        // The routine runs on the instance, so the instance's world is the one stepping it.
        FirebaseHelper* self = instance.Get();
        // The world is reached through the instance, so without one the routine stops and reports
        // no status.
        if (!self) co_return;
        elapsed += self->world().time().deltaTime();
        if (waitTime) co_await engine::WaitForSeconds(*waitTime);
        else co_await engine::NextFrame();
    }
    if (!*inProgress) co_return;
    *inProgress = false;
    if (status) status(FirebaseStatus::TimeOut);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(elapsed));
    engine::Log::Error(std::string("[Firebase] DoFetchRemoteData TimeOut ") + text);
}

void FirebaseHelper::Subscribe() {
    if (!instance || !IsConnected()) Null();
}

void FirebaseHelper::Unsubscribe() {
    if (!instance || !IsConnected()) {
        Null();
        return;
    }
    engine::Log::Info("UnsubscribeAsync to " + topic);
}

std::string FirebaseHelper::RemoteGetValueString(std::string_view, std::string defaultValue) { return defaultValue; }
int FirebaseHelper::RemoteGetValueInt(std::string_view, int defaultValue) { return defaultValue; }
float FirebaseHelper::RemoteGetValueFloat(std::string_view, float defaultValue) { return defaultValue; }
std::vector<std::string> FirebaseHelper::RemoteGetValueArray(std::string_view, std::vector<std::string> defaultValue) {
    return defaultValue;
}
bool FirebaseHelper::LogTaskCompletion(engine::FetchCompletion, std::string_view) { return false; }

}  // namespace salon
