/*
 * Loads scenes into a test world, steps frames and reads the recorded log to check the online
 * services and the question that guards the grown-ups' page. The fixture owns the world and is
 * built afresh for each test. Answers from the services check come back from a worker thread, so
 * the tests wait for log lines against a real-time limit rather than counting frames. Taps land at
 * the position of a named object, so its scene has to be loaded before one is sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "content/prefabs/OnlineServices.hpp"
#include "content/scenes/ParentsCorner.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/online/services/CrashlyticInit.hpp"
#include "game/online/services/FirebaseHelper.hpp"
#include "game/online/services/FireBaseManager.hpp"
#include "game/online/services/RemoteConfigManager.hpp"
#include "platform/online/AppServices.hpp"
#include "tests/support/GrownUpAnswer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::services {
namespace {

class StartupFixture : public ::testing::Test {
protected:
    TestWorld tw{0.05};
    // Refers into tw, so it must stay declared after it: members are initialised in declaration
    // order.
    engine::World& w = tw.world();

    // Objects already marked for destruction are skipped, so a duplicate on its way out does not
    // count as a second services object.
    int ServiceObjects() const {
        int n = 0;
        for (const auto& o : w.objects()) n += o->name == content::kOnlineServicesObject && !o->destroying();
        return n;
    }
    // The services check answers from a worker thread: real time passes, a frame at a time.
    bool StepUntilLogged(const std::string& line, int times) {
        // The limit is clock time, so an answer that does not come fails the caller's assertion
        // after ten seconds instead of hanging the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (tw.recorder().Count(Recorder::Kind::Log, line) < times) {
            if (std::chrono::steady_clock::now() > end) return false;
            tw.Step();
            // Gives the worker thread time to run; without the pause the loop would spin through
            // frames faster than an answer can arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A missing object ends this helper but not the calling test, as a fatal gtest assertion
    // returns from the function it stands in.
    void Tap(const char* object) {
        engine::GameObject* o = w.Find(object);
        ASSERT_NE(o, nullptr) << object;
        const engine::Vector3 p = o->transform()->position();
        tw.Press({p.x, p.y});
        tw.Release();
        tw.Step();
    }
};

// The start-up scene is visited again after the terms screen; the services object stays one.
TEST_F(StartupFixture, TheServicesObjectIsMadeOnceAndOutlivesEveryScene) {
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeLoadingScene)));
    tw.Step();
    // Kept for comparison: a later lookup by name that gives this same pointer shows the object
    // survived and was not remade.
    engine::GameObject* services = w.Find(content::kOnlineServicesObject);
    ASSERT_NE(services, nullptr);
    EXPECT_NE(services->GetComponent<RemoteConfigManager>(), nullptr);
    EXPECT_NE(services->GetComponent<CrashlyticInit>(), nullptr);
    EXPECT_NE(services->GetComponent<FirebaseHelper>(), nullptr);
    EXPECT_NE(services->GetComponent<FireBaseManager>(), nullptr);
    EXPECT_EQ(RemoteConfigManager::instance.Get(), services->GetComponent<RemoteConfigManager>());

    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kTermsScene)));
    // No frame is stepped between this load and the one before, so the single Step that follows
    // has to settle both before the count.
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeLoadingScene)));
    tw.Step();
    EXPECT_EQ(ServiceObjects(), 1);
    EXPECT_EQ(w.Find(content::kOnlineServicesObject), services);
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeScene)));
    tw.Step();
    EXPECT_EQ(w.Find(content::kOnlineServicesObject), services);
}

// Nothing configured, as in the tests' runtime: offline, with the reason named by both services.
TEST_F(StartupFixture, WithNothingConfiguredTheGameGoesOfflineAndSaysWhy) {
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeLoadingScene)));
    // Waits for two copies of the line because two behaviours report it. Stopping at the first
    // could read the manager's fields before its own answer was in.
    ASSERT_TRUE(StepUntilLogged("Could not resolve all Firebase dependencies: UnavailableNotConfigured", 2));
    const RemoteConfigManager* manager = RemoteConfigManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->dependencyStatus, engine::DependencyStatus::UnavailableNotConfigured);
    EXPECT_FALSE(manager->isFirebaseInitialized);
    EXPECT_FALSE(manager->isFetchData);
    EXPECT_FALSE(tw.log().Contains("Fetching data..."));
}

// Everything in place: the desktop's check passes on its worker and the crash reporting comes up,
// also when the behaviour that asked is gone before the answer.
TEST_F(StartupFixture, WithTheServicesAvailableCrashReportingComesUp) {
    for (const bool goneFirst : {false, true}) {
        SCOPED_TRACE(goneFirst ? "asker gone first" : "asker still there");
        // Without clearing, the "up" line from the first pass would end the second pass's wait at
        // once.
        tw.recorder().Clear();
        // The probe's answers are fixed, so the outcome does not depend on the machine's own
        // network.
        auto services = std::make_shared<engine::DesktopAppServices>(
            engine::DesktopAppServices::Probe{.addressConfigured = true, .httpStarted = true, .network = [] { return true; }},
            w.mainThreadQueue());
        w.Provide<engine::AppServices>(services);
        engine::GameObject* asker = nullptr;
        tw.Build([&](engine::World& world) {
            asker = world.CreateGameObject("Crash");
            asker->AddComponent<CrashlyticInit>();
        });
        // One frame lets the behaviour start and ask, so in the second pass it is destroyed after
        // asking and not before.
        tw.Step();
        if (goneFirst) w.Destroy(asker);
        ASSERT_TRUE(StepUntilLogged("app services: up", 1));
        EXPECT_TRUE(services->up());
        EXPECT_FALSE(tw.log().Contains("Could not resolve"));
        EXPECT_FALSE(tw.log().Contains("crash reporting is not started"));
    }
}

TEST_F(StartupFixture, TheTitlesCornerButtonOpensTheGrownUpsPageOnlyPastTheCheck) {
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeScene)));
    tw.Step();
    Tap("BtParents");
    auto* gate = w.FindObjectOfType<GrownUpCheck>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->IsAsking());
    TypeGrownUpAnswer(*gate, false);
    tw.Step(2);
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene) << "a wrong answer stays on the title";
    // The gate is still open after the wrong answer, so it is closed by hand. The same gate
    // pointer is used again below, so closing must leave the object alive.
    gate->Choose(GrownUpCheck::kClose);

    Tap("BtParents");
    ASSERT_TRUE(gate->IsAsking());
    TypeGrownUpAnswer(*gate);
    tw.Step(2);
    EXPECT_EQ(w.scenes().activeName(), content::kParentsCornerScene);
    EXPECT_NE(w.Find(content::kCatalogueSlot), nullptr);

    Tap("BtTerms");
    // In this runtime a link shows up as a log line, which is what the test looks for.
    EXPECT_TRUE(tw.log().Contains("would open https://"));
    Tap("BtBack");
    tw.Step();
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
}

}  // namespace
}  // namespace salon::testing::services
