/*
 * Gives tests hand-driven versions of three engine services. The check, the defaults, the fetch
 * and both review steps stay open until the test ends them, through a stored callback or a shared
 * Operation; Activate finishes inside its call. A step must have been requested before a test ends
 * it, since until then its callback is empty or its operation null.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainThreadQueue.hpp"
#include "platform/online/AppServices.hpp"
#include "platform/online/RemoteConfig.hpp"
#include "platform/online/ReviewService.hpp"

namespace salon::testing::services {

// The services check, answered when the test says.
struct FakeAppServices final : engine::AppServices {
    std::vector<Done> asked;
    int instances = 0;
    bool connected = true;

    void CheckAndFixDependencies(Done done) override { asked.push_back(std::move(done)); }
    void DefaultInstance() override { ++instances; }
    bool IsConnected() const override { return connected; }
    void AnswerAll(engine::DependencyStatus status) {
        // The list is moved out before any callback runs. A callback that asks for another check
        // then adds to a fresh list, without disturbing this loop or receiving this answer.
        auto waiting = std::move(asked);
        asked.clear();
        for (auto& d : waiting) d(status);
    }
};

// Remote settings whose fetch ends when and how the test says; the info is the test's too.
struct FakeRemoteConfig final : engine::RemoteConfig {
    // The three maps are kept apart so that a test can tell fetched values from live ones: fetched
    // is filled by the test and reaches active only through Activate.
    Values defaults, fetched, active;
    engine::FetchInfo info;
    std::vector<std::chrono::seconds> fetches;
    // Only the latest callback of each kind is kept; another SetDefaults or Fetch replaces the one
    // before it.
    std::function<void()> defaultsDone;
    std::function<void(engine::FetchCompletion)> fetchDone;
    int activations = 0;

    void SetDefaults(Values d, std::function<void()> done) override {
        defaults = std::move(d);
        defaultsDone = std::move(done);
    }
    void Fetch(std::chrono::seconds expiration, std::function<void(engine::FetchCompletion)> done) override {
        fetches.push_back(expiration);
        fetchDone = std::move(done);
    }
    engine::FetchInfo Info() const override { return info; }
    void Activate(std::function<void()> done) override {
        ++activations;
        // Replaces the whole map, so a key that was live but is absent from fetched falls back to
        // its default.
        active = fetched;
        if (done) done();
    }
    std::string GetString(std::string_view key) const override {
        // A live value hides the default of the same key, and a key found in neither map gives an
        // empty string.
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return {};
    }
};

// A store whose two steps end with the error codes the test chose, once the test completes them.
struct FakeReviewService final : engine::ReviewService {
    // Read when a step is completed, not when it is requested, so a test may choose the error
    // while the step is still open.
    int requestError = kNoError, launchError = kNoError;
    std::shared_ptr<Operation> request, launch;
    std::vector<std::uint64_t> launchedWith;

    std::shared_ptr<const Operation> RequestReviewFlow() override {
        request = std::make_shared<Operation>();
        // The caller gets a const view of the same operation: it can watch for the end, but only
        // the fake's side changes it.
        return request;
    }
    std::shared_ptr<const Operation> LaunchReviewFlow(Ticket ticket) override {
        launchedWith.push_back(ticket.id);
        launch = std::make_shared<Operation>();
        return launch;
    }
    void CompleteRequest() {
        request->error = requestError;
        // A ticket exists only on success. Its id 42 should turn up in launchedWith if the caller
        // passes it on unchanged.
        if (requestError == kNoError) request->ticket = Ticket{42};
        request->isDone = true;
    }
    void CompleteLaunch() {
        launch->error = launchError;
        launch->isDone = true;
    }
};

}  // namespace salon::testing::services
