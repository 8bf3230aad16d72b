/*
 * Walks RemoteConfigManager through its start-up with fakes for the services check and the
 * settings, so each asynchronous answer comes exactly when a test gives it. The manager asks for
 * the check after its first frame; on Available it installs the defaults and starts the fetch
 * without waiting. From there the two completions are independent: the defaults set
 * isFirebaseInitialized and the fetch sets isFetchData. Tests that start from an answered check
 * call Answer first, then end the later steps through the callbacks the fake has stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/online/services/RemoteConfigManager.hpp"
#include "tests/services/ServiceFakes.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::services {
namespace {

using engine::DependencyStatus;
using engine::FetchCompletion;
using engine::FetchInfo;

class ManagerFixture : public ::testing::Test {
protected:
    TestWorld tw;
    std::shared_ptr<FakeAppServices> services = std::make_shared<FakeAppServices>();
    std::shared_ptr<FakeRemoteConfig> config = std::make_shared<FakeRemoteConfig>();
    RemoteConfigManager* manager = nullptr;

    void SetUp() override {
        // Both fakes are provided before the manager is built, so they are already in the world
        // when its first frame runs.
        tw.world().Provide<engine::AppServices>(services);
        tw.world().Provide<engine::RemoteConfig>(config);
        tw.Build([this](engine::World& w) {
            manager = w.CreateGameObject("Firebase")->AddComponent<RemoteConfigManager>();
            // Set before the first step, because this text is later installed as the default for
            // more_game_list.
            manager->defaultMoreGame = R"({"moreDatas":[]})";
        });
    }
    // Start, the end-of-frame wait, then the check; the answer is carried to the main thread.
    void Answer(DependencyStatus status) {
        tw.Step();
        ASSERT_EQ(services->asked.size(), 1u) << "the check is asked once, after the first frame";
        services->AnswerAll(status);
        // AnswerAll runs the stored callback on the spot, but the manager acts on the answer only
        // once it has crossed to the main thread; these frames give it time to do so.
        tw.Step(2);
    }
    // Copies the lines logged since mark, which is the line count taken before the action. Lines
    // from the start-up stay out of the comparison, and a mark at the end gives an empty list.
    std::vector<std::string> LinesFrom(size_t mark) const {
        const auto& all = tw.log().Lines();
        return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
    }
};

TEST_F(ManagerFixture, AFailedCheckNamesTheStatusAndLeavesBothFlagsClear) {
    EXPECT_EQ(manager->dependencyStatus, DependencyStatus::UnavailableOther) << "before any report";
    EXPECT_EQ(RemoteConfigManager::instance.Get(), manager);
    Answer(DependencyStatus::UnavailableNoNetwork);
    EXPECT_EQ(manager->dependencyStatus, DependencyStatus::UnavailableNoNetwork);
    EXPECT_TRUE(tw.log().Contains("Could not resolve all Firebase dependencies: UnavailableNoNetwork"));
    EXPECT_FALSE(manager->isFirebaseInitialized);
    EXPECT_FALSE(manager->isFetchData);
    EXPECT_TRUE(config->defaults.empty()) << "no defaults after a failed check";
    EXPECT_TRUE(config->fetches.empty()) << "nothing fetched after a failed check";
    // The fake counts calls to DefaultInstance. Zero shows that the manager stops before that step
    // unless the check says Available.
    EXPECT_EQ(services->instances, 0);
}

TEST_F(ManagerFixture, AvailableInstallsTheDefaultsAndFetchesAtOnceWithoutWaitingForThem) {
    Answer(DependencyStatus::Available);
    EXPECT_EQ(services->instances, 1);
    // Nothing has been activated yet, so both values come from the defaults. The fake stores them
    // during the call, although their completion is still outstanding.
    EXPECT_EQ(config->GetString("config_test_string"), "default local string");
    EXPECT_EQ(config->GetString("more_game_list"), R"({"moreDatas":[]})");
    ASSERT_EQ(config->fetches.size(), 1u) << "the fetch starts before the defaults are in";
    EXPECT_EQ(config->fetches[0].count(), 0) << "always asks the server";
    EXPECT_TRUE(tw.log().Contains("Fetching data..."));
    EXPECT_FALSE(manager->isFirebaseInitialized);

    // Runs the continuation the manager gave to SetDefaults. It sets only the initialised flag;
    // isFetchData stays clear because the fetch has not ended.
    config->defaultsDone();
    EXPECT_TRUE(manager->isFirebaseInitialized);
    EXPECT_TRUE(tw.log().Contains("RemoteConfig configured and ready!"));
    EXPECT_FALSE(manager->isFetchData);
}

// The completion decides the flag; the service's info decides what follows, whatever the completion.
TEST_F(ManagerFixture, EveryFetchOutcomeLogsItsLinesAndOnlyACleanCompletionSetsTheFlag) {
    // A row pairs a completion with an info that need not agree with it, since the manager reads
    // the two separately. The lines must match exactly and in order, and an activation is expected
    // only where the info says success.
    struct Case {
        FetchCompletion completion;
        FetchInfo info;
        std::vector<std::string> lines;
        bool fetched;
        int activations;
    };
    // The two strings are easy to swap: until comes first and is filled only in the throttled row,
    // time only in the rows whose status is success.
    auto info = [](int status, int reason, std::string until, std::string time) {
        FetchInfo i;
        i.lastFetchStatus = status;
        i.failureReason = reason;
        i.throttledUntil = std::move(until);
        i.lastFetchTime = std::move(time);
        return i;
    };
    // A reason of 7 or a status of 9 adds no second line: just the completion is logged. The flag
    // still follows the completion, so Completed with status 9 sets it although nothing is
    // activated, and so does Completed with a failure.
    const std::vector<Case> cases = {
        {FetchCompletion::Completed, info(FetchInfo::kSuccess, 0, "", "2026-12-24 09:00:00 UTC"),
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2026-12-24 09:00:00 UTC)."},
         true, 1},
        // A cancelled fetch still reads the info, and the info may still say success.
        {FetchCompletion::Canceled, info(FetchInfo::kSuccess, 0, "", "T1"),
         {"Fetch canceled.", "Remote data loaded and ready (last fetch time T1)."}, false, 1},
        {FetchCompletion::Faulted, info(FetchInfo::kFailure, FetchInfo::kThrottled, "2026-12-24 10:00:00 UTC", ""),
         {"Fetch encountered an error.", "Fetch throttled until 2026-12-24 10:00:00 UTC"}, false, 0},
        {FetchCompletion::Faulted, info(FetchInfo::kFailure, FetchInfo::kError, "", ""),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}, false, 0},
        {FetchCompletion::Completed, info(FetchInfo::kFailure, FetchInfo::kError, "", ""),
         {"Fetch completed successfully!", "Fetch failed for unknown reason"}, true, 0},
        {FetchCompletion::Faulted, info(FetchInfo::kFailure, 7, "", ""), {"Fetch encountered an error."}, false, 0},
        {FetchCompletion::Canceled, info(FetchInfo::kPending, 0, "", ""),
         {"Fetch canceled.", "Latest Fetch call still pending."}, false, 0},
        {FetchCompletion::Completed, info(9, 0, "", ""), {"Fetch completed successfully!"}, true, 0},
    };
    // One answered check serves all the rows. After it the completion handler is called directly,
    // so no frames are needed between rows.
    Answer(DependencyStatus::Available);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The rows share one manager and one fake, so the flag and the counter are reset each
        // time. The first row, for example, leaves the flag true while the second expects false.
        manager->isFetchData = false;
        config->activations = 0;
        config->info = c.info;
        const size_t mark = tw.log().Lines().size();
        manager->FetchComplete_(c.completion);
        EXPECT_EQ(LinesFrom(mark), c.lines);
        EXPECT_EQ(manager->isFetchData, c.fetched);
        EXPECT_EQ(config->activations, c.activations);
    }
}

TEST_F(ManagerFixture, TheFetchersAnswerReachesTheManagerAndActivatesTheValues) {
    Answer(DependencyStatus::Available);
    // Values, status and time must be set before the completion runs, because the manager reads
    // the info and activates within that call. The fake's Activate then copies these values into
    // the live ones.
    config->fetched = {{"more_game_list", "remote"}};
    config->info.lastFetchStatus = FetchInfo::kSuccess;
    config->info.lastFetchTime = "now";
    // Goes through the continuation the manager itself passed to Fetch, where the table of
    // outcomes calls the handler directly. This proves the two are connected.
    config->fetchDone(FetchCompletion::Completed);
    EXPECT_TRUE(manager->isFetchData);
    EXPECT_EQ(config->GetString("more_game_list"), "remote");
    EXPECT_TRUE(tw.log().Contains("Remote data loaded and ready (last fetch time now)."));
}

TEST_F(ManagerFixture, AManagerGoneBeforeTheAnswerIsLeftAlone) {
    tw.Step();
    // The check must already be waiting at this point, or there would be no answer to arrive late.
    ASSERT_EQ(services->asked.size(), 1u);
    tw.world().Destroy(manager->gameObject());
    tw.Step();
    // The fake still holds the callback although the manager's object is gone. Answering
    // Available, the one status that would start a fetch, shows that the late answer is dropped.
    services->AnswerAll(DependencyStatus::Available);
    tw.Step(2);
    EXPECT_TRUE(config->fetches.empty());
    EXPECT_EQ(RemoteConfigManager::instance.Get(), nullptr);
}

}  // namespace
}  // namespace salon::testing::services
