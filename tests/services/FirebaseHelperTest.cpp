/*
 * Calls FirebaseHelper's static functions with fake services in the world and checks the statuses
 * handed to a callback and the lines written to the log. A fetch needs both a helper instance and
 * a network; without either it faults at once, and otherwise it runs until its time-out, since the
 * fake gives no answer here. Other tests cover which helper becomes the instance and what the
 * value reads return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/online/services/FirebaseHelper.hpp"
#include "tests/services/ServiceFakes.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::services {
namespace {

class HelperFixture : public ::testing::Test {
protected:
    TestWorld tw;
    std::shared_ptr<FakeAppServices> services = std::make_shared<FakeAppServices>();
    std::vector<FirebaseStatus> reported;
    // Statuses are appended, not overwritten, so a second report for the same fetch would show up
    // in the vector.
    FirebaseHelper::StatusCallback status = [this](FirebaseStatus s) { reported.push_back(s); };

    void SetUp() override { tw.world().Provide<engine::AppServices>(services); }
    // Steps once after building, so the helper has started before a test makes its static calls.
    FirebaseHelper* MakeHelper(const char* name = "Firebase") {
        FirebaseHelper* helper = nullptr;
        tw.Build([&](engine::World& w) { helper = w.CreateGameObject(name)->AddComponent<FirebaseHelper>(); });
        tw.Step();
        return helper;
    }
    int Count(const std::string& line) { return tw.recorder().Count(Recorder::Kind::Log, line); }
};

TEST_F(HelperFixture, WithoutAnInstanceOrANetworkTheFetchIsFaultedOnce) {
    // The instance is static, so this also makes sure that no earlier test has left one behind.
    ASSERT_EQ(FirebaseHelper::Instance_(), nullptr);
    FirebaseHelper::FetchRemoteData(status, 0, 2);
    // No step has run since the call: the fault is reported inside it.
    EXPECT_EQ(reported, std::vector<FirebaseStatus>{FirebaseStatus::Faulted});
    EXPECT_EQ(Count("[Firebase] FetchRemoteData"), 1);
    EXPECT_EQ(Count("[Firebase] NULL"), 1);
    FirebaseHelper::FetchRemoteData(nullptr, 0, 2);  // an empty callback is allowed
    EXPECT_EQ(Count("[Firebase] NULL"), 2);

    reported.clear();
    MakeHelper();
    // The helper exists by now, so it is the missing network alone that makes this fetch fault.
    services->connected = false;
    FirebaseHelper::FetchRemoteData(status, 0, 2);
    // Three seconds go past the 2 s limit, so a time-out still running would be reported by now.
    tw.StepSeconds(3);
    EXPECT_EQ(reported, std::vector<FirebaseStatus>{FirebaseStatus::Faulted}) << "no time-out after the fault";
    EXPECT_EQ(Count("[Firebase] DoFetchRemoteData"), 0);
}

// The last argument is the limit in seconds. 1.0 s and 0.9 s of running time stay under 2, and the
// next 0.2 s reach 2.1, so the time-out falls in that last stretch.
TEST_F(HelperFixture, TheFetchTimesOutOnceAfterItsRunningGameTime) {
    FirebaseHelper* helper = MakeHelper();
    ASSERT_EQ(FirebaseHelper::Instance_(), helper);
    FirebaseHelper::FetchRemoteData(status, 0, 2);
    EXPECT_EQ(Count("[Firebase] DoFetchRemoteData"), 1);
    tw.StepSeconds(1.0);
    // Paused time does not count, however long the pause.
    tw.world().SetTimeScale(0);
    for (int i = 0; i < 300; ++i) tw.Step();
    EXPECT_TRUE(reported.empty());
    tw.world().SetTimeScale(1);
    tw.StepSeconds(0.9);
    EXPECT_TRUE(reported.empty()) << "1.9 s of running time";
    tw.StepSeconds(0.2);
    EXPECT_EQ(reported, std::vector<FirebaseStatus>{FirebaseStatus::TimeOut});
    EXPECT_EQ(Count("[Firebase] DoFetchRemoteData TimeOut 2.0"), 1);
    tw.StepSeconds(3);
    EXPECT_EQ(reported.size(), 1u) << "once";
}

TEST_F(HelperFixture, TheFirstHelperIsTheInstanceAndSurvivesSceneLoads) {
    FirebaseHelper* first = MakeHelper("First");
    MakeHelper("Second");
    EXPECT_EQ(FirebaseHelper::Instance_(), first);
    // An empty scene is enough as a target: what is still there after the load was carried over,
    // not built again.
    tw.world().scenes().Register("Elsewhere", [](engine::World&) {});
    ASSERT_TRUE(tw.runtime().LoadScene("Elsewhere"));
    tw.Step();
    EXPECT_EQ(FirebaseHelper::Instance_(), first);
    EXPECT_EQ(tw.world().Find("Second"), nullptr) << "only the instance is kept";

    // With an instance and a network, Subscribe is silent and Unsubscribe names the topic.
    FirebaseHelper::Subscribe();
    FirebaseHelper::Unsubscribe();
    EXPECT_EQ(Count("[Firebase] NULL"), 0);
    EXPECT_EQ(Count("UnsubscribeAsync to default"), 1);
}

// No helper is made in this test, so the reads hand back the caller's default without an instance,
// whatever the title, even an empty one.
TEST_F(HelperFixture, TheInertReadsGiveBackTheirDefaults) {
    for (const char* title : {"", "more_game_list", "anything at all"}) {
        EXPECT_EQ(FirebaseHelper::RemoteGetValueInt(title, 5), 5);
        EXPECT_EQ(FirebaseHelper::RemoteGetValueString(title, "x"), "x");
        EXPECT_EQ(FirebaseHelper::RemoteGetValueFloat(title, 1.5f), 1.5f);
        EXPECT_EQ(FirebaseHelper::RemoteGetValueArray(title, {"a", "b"}), (std::vector<std::string>{"a", "b"}));
    }
    // False even for a completed fetch, so a caller cannot take the result as a sign of success.
    EXPECT_FALSE(FirebaseHelper::LogTaskCompletion(engine::FetchCompletion::Completed, "fetch"));
}

}  // namespace
}  // namespace salon::testing::services
