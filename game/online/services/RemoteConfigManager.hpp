#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Coroutine.hpp"
#include "platform/online/AppServices.hpp"
#include "platform/online/RemoteConfig.hpp"

namespace salon {

// Brings the online services up at start-up: checks that they can run, installs the two default
// values, fetches the remote values once and activates them. Other code reads the values through
// the world's engine::RemoteConfig; the two flags say how far start-up got. Lives on an object that
// survives scene loads. No step has a time-out of its own: the HTTP limits bound the fetch, and a
// step that never ends leaves its flag clear.
class RemoteConfigManager final : public engine::Cloneable<RemoteConfigManager> {
public:
    static constexpr const char* kTestKey = "config_test_string";
    static constexpr const char* kTestDefault = "default local string";
    static constexpr const char* kMoreGameKey = "more_game_list";

    // The newest manager; empty once it is destroyed.
    static engine::Ref<RemoteConfigManager> instance;

    std::string defaultMoreGame;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;
    bool isFetchData = false;

    void Awake() override;
    void Start() override;

    // The fetch's end, on the main thread (public so the outcomes can be driven directly).
    void FetchComplete_(engine::FetchCompletion completion);

private:
    engine::Coroutine CheckDependencies_();
    void OnDependencies_(engine::DependencyStatus status);
    void InitializeFirebase_();
    void FetchDataAsync_();
};

}  // namespace salon
