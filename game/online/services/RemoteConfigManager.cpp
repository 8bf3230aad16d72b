/*
 * Brings up remote settings in a chain: Start runs the dependency check, its answer is posted to
 * the main thread, and only Available leads on to setting defaults and fetching, after which
 * FetchComplete_ activates the values. The steps are joined by callbacks that hold a Ref and test
 * it when they run, because the manager may be destroyed in between. A step that fails logs and
 * leaves the later ones undone.
 */
#include "game/online/services/RemoteConfigManager.hpp"

#include <chrono>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

engine::Ref<RemoteConfigManager> RemoteConfigManager::instance;

void RemoteConfigManager::Awake() {
    // Set without a test, so a newer manager replaces an older one here.
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void RemoteConfigManager::Start() { StartCoroutine(CheckDependencies_()); }

engine::Coroutine RemoteConfigManager::CheckDependencies_() {
    co_await engine::WaitForEndOfFrame();
    engine::World& w = world();
    auto* services = w.Get<engine::AppServices>();
    if (!services) {
        engine::Log::Warning("RemoteConfigManager: no app-services check is provided");
        // A missing service takes the same path as a refused check: the status is stored, an error
        // is logged and nothing is fetched.
        OnDependencies_(engine::DependencyStatus::UnavailableOther);
        co_return;
    }
    // The answer may come on another thread; the flags are only written on the main thread.
    std::shared_ptr<engine::MainThreadQueue> queue = w.mainThreadQueue();
    // The queue is captured as a shared pointer, so it is still there for a late answer. The Ref
    // is only moved on the answering thread and resolved inside the posted job, on the main
    // thread.
    services->CheckAndFixDependencies([queue, self = engine::Ref<RemoteConfigManager>(this)](
                                          engine::DependencyStatus status) mutable {
        queue->Post([self = std::move(self), status] {
            if (RemoteConfigManager* m = self.Get()) m->OnDependencies_(status);
        });
    });
}

void RemoteConfigManager::OnDependencies_(engine::DependencyStatus status) {
    // Stored before the test, so a stopped start-up still shows its reason.
    dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           engine::DependencyStatusName(status));
        return;
    }
    InitializeFirebase_();
}

void RemoteConfigManager::InitializeFirebase_() {
    engine::World& w = world();
    if (auto* services = w.Get<engine::AppServices>()) services->DefaultInstance();
    auto* config = w.Get<engine::RemoteConfig>();
    if (!config) {
        engine::Log::Error("RemoteConfigManager: no remote settings service is provided; nothing is fetched");
        return;
    }
    engine::RemoteConfig::Values defaults{{kTestKey, kTestDefault}, {kMoreGameKey, defaultMoreGame}};
    // The flag is set when the defaults are in, not when they are asked for. As the fetch starts
    // without waiting, isFetchData may become true before isFirebaseInitialized.
    config->SetDefaults(std::move(defaults), [self = engine::Ref<RemoteConfigManager>(this)] {
        engine::Log::Info("RemoteConfig configured and ready!");
        if (RemoteConfigManager* m = self.Get()) m->isFirebaseInitialized = true;
    });
    // Without waiting for the defaults.
    FetchDataAsync_();
}

void RemoteConfigManager::FetchDataAsync_() {
    engine::Log::Info("Fetching data...");
    auto* config = world().Get<engine::RemoteConfig>();
    if (!config) return;
    config->Fetch(std::chrono::seconds(0), [self = engine::Ref<RemoteConfigManager>(this)](engine::FetchCompletion c) {
        if (RemoteConfigManager* m = self.Get()) m->FetchComplete_(c);
    });
}

void RemoteConfigManager::FetchComplete_(engine::FetchCompletion completion) {
    // Only Completed sets isFetchData. No case returns, so the service's own fetch record is read
    // below after a cancel or an error too.
    switch (completion) {
        case engine::FetchCompletion::Canceled: engine::Log::Info("Fetch canceled."); break;
        case engine::FetchCompletion::Faulted: engine::Log::Info("Fetch encountered an error."); break;
        case engine::FetchCompletion::Completed:
            engine::Log::Info("Fetch completed successfully!");
            isFetchData = true;
            break;
    }
    auto* config = world().Get<engine::RemoteConfig>();
    if (!config) return;
    const engine::FetchInfo info = config->Info();
    switch (info.lastFetchStatus) {
        // Activation follows the recorded status, not the completion passed in. The callback
        // copies the time and needs nothing of the manager, so it holds no Ref.
        case engine::FetchInfo::kSuccess:
            config->Activate([time = info.lastFetchTime] {
                engine::Log::Info("Remote data loaded and ready (last fetch time " + time + ").");
            });
            break;
        case engine::FetchInfo::kFailure:
            // Other failure reasons pass without a log line.
            if (info.failureReason == engine::FetchInfo::kThrottled)
                engine::Log::Info("Fetch throttled until " + info.throttledUntil);
            else if (info.failureReason == engine::FetchInfo::kError)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case engine::FetchInfo::kPending: engine::Log::Info("Latest Fetch call still pending."); break;
        default: break;
    }
}

}  // namespace salon
