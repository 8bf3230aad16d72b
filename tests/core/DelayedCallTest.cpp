#include "tests/core/CoreFixture.hpp"

#include "platform/core/Log.hpp"

namespace salon::testing::core {
namespace {

using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Asks for itself again two frames later, up to frame 6.
class Chained : public engine::Cloneable<Chained, Probe> {
public:
    void Tick() {
        Note("Tick");
        if (world().time().frameCount < 6) Invoke("Tick", 0.2);
    }
    // Takes the place of Probe's table instead of adding to it, so Ping, Pong and Score are not in
    // the table for a Chained.
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table = engine::MethodTable().Add<Chained>("Tick", &Chained::Tick);
        return table;
    }
};

// One object with a probe, one 0.1 s frame already run (time 0.1, frame 1).
class DelayedCall : public CoreTest {
protected:
    Probe* a = nullptr;
    void SetUp() override {
        world.scenes().Build([&](World&) { a = Make("A"); });
        a->recordUpdate = false;
        a->stampFrames = true;
        world.Step(0.1);
        rec.Clear();
    }
};

struct DelayCase {
    const char* name;
    double delay;
    const char* expected;
};

class DelayedCallDue : public DelayedCall, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCallDue, RunsOnceInTheFrameItFallsDue) {
    a->Invoke("Ping", GetParam().delay);
    EXPECT_TRUE(a->IsInvoking("Ping"));
    Steps(8);
    EXPECT_THAT(log, ElementsAre(GetParam().expected));
    EXPECT_FALSE(a->IsInvoking("Ping"));
}

// Requests are made at 0.1, so 0.25 falls due at 0.35, between frames 3 and 4, and runs in frame
// 4. A delay of zero does not run inside Invoke but in frame 2.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallDue,
                         ::testing::Values(DelayCase{"Zero", 0, "A.Ping@2"},
                                           DelayCase{"HalfAFrame", 0.05, "A.Ping@2"},
                                           DelayCase{"ThreeFrames", 0.3, "A.Ping@4"},
                                           DelayCase{"BetweenFrames", 0.25, "A.Ping@4"},
                                           DelayCase{"SevenFrames", 0.7, "A.Ping@8"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DelayedCall, CallsDueTogetherRunInDueThenRequestOrder) {
    // Pong and Score fall due at 0.3 and Ping at 0.25, so all three run in frame 3. Ping goes
    // first for its earlier due time, and Pong beats Score by having been asked for first.
    a->Invoke("Pong", 0.2);
    a->Invoke("Ping", 0.15);
    a->Invoke("Score", 0.2);
    Steps(3);
    EXPECT_THAT(log, ElementsAre("A.Ping@3", "A.Pong@3", "A.Score=0@3"));
}

TEST_F(DelayedCall, CancelByNameOrAllOnlyTouchesThisBehaviour) {
    Probe* b = Record(a->gameObject(), "B");
    b->recordUpdate = false;
    world.Step(0.1);
    rec.Clear();

    a->Invoke("Ping", 0.2);
    a->Invoke("Pong", 0.2);
    a->Invoke("Ping", 0.3);
    b->Invoke("Ping", 0.2);
    // Drops both of A's pending Pings, the one due at 0.4 and the one due at 0.5.
    a->CancelInvoke("Ping");
    EXPECT_FALSE(a->IsInvoking("Ping"));
    EXPECT_TRUE(a->IsInvoking("Pong"));
    EXPECT_TRUE(b->IsInvoking("Ping"));
    Steps(4);
    EXPECT_THAT(log, ElementsAre("A.Pong@4", "B.Ping"));

    rec.Clear();
    a->Invoke("Ping", 0.1);
    a->Invoke("Pong", 0.2);
    b->Invoke("Pong", 0.1);
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking("Ping"));
    EXPECT_FALSE(a->IsInvoking("Pong"));
    Steps(4);
    EXPECT_THAT(log, ElementsAre("B.Pong"));
}

TEST_F(DelayedCall, ACancelFromACallDueInTheSameFrameStillHolds) {
    Probe* b = Make("B");
    b->recordUpdate = false;
    world.Step(0.1);
    rec.Clear();

    a->on = [b](Probe&, std::string_view event) {
        // B's Pong is already due in this frame when it is cancelled, so due calls cannot be run
        // from a list that ignores later cancels.
        if (event == "Ping") b->CancelInvoke("Pong");
    };
    a->Invoke("Ping", 0.1);
    b->Invoke("Pong", 0.1);
    Steps(2);
    EXPECT_THAT(log, ElementsAre("A.Ping@3"));
}

TEST_F(DelayedCall, SurvivesDeactivation) {
    a->Invoke("Ping", 0.2);
    // Unlike a coroutine, a pending call is kept and still runs while its object is off.
    a->gameObject()->SetActive(false);
    Steps(3);
    EXPECT_THAT(Only("A.Ping"), ElementsAre("A.Ping@3"));
}

class DelayedCallDestroyed : public DelayedCall, public ::testing::WithParamInterface<double> {};

TEST_P(DelayedCallDestroyed, IsLostWithItsObject) {
    a->Invoke("Ping", GetParam());
    world.Destroy(a->gameObject());
    Steps(6);
    EXPECT_THAT(Only("A.Ping"), IsEmpty());
    EXPECT_THAT(log, ElementsAre("A.OnDisable@2", "A.OnDestroy@2"));
}

// 0.1 falls due in the very frame the object goes; 0.3 after it has gone.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallDestroyed, ::testing::Values(0.1, 0.3));

TEST_F(DelayedCall, UnknownMethodLogsOneLineNamingItAndGoesOn) {
    Recorder capture{Recorder::CapturingLog{}};
    a->Invoke("NoSuchMethod", 0.1);
    a->Invoke("Ping", 0.1);
    Steps(4);
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "NoSuchMethod"));
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'A'"));
    EXPECT_THAT(log, ElementsAre("A.Ping@2"));
}

TEST_F(DelayedCall, RunsInScaledTime) {
    world.SetTimeScale(0.5);
    a->Invoke("Ping", 0.1);  // 0.05 s of game time per frame now
    Steps(3);
    EXPECT_THAT(log, ElementsAre("A.Ping@3"));

    rec.Clear();
    world.SetTimeScale(0);
    // Time stands at 0.25 after frame 4, so this falls due at 0.35. The ten paused frames raise
    // the count to 14 without moving time, and frame 15 then reaches 0.35.
    a->Invoke("Ping", 0.1);
    Steps(10);
    EXPECT_THAT(log, IsEmpty()) << "nothing falls due while paused";
    EXPECT_TRUE(a->IsInvoking("Ping"));
    world.SetTimeScale(1);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Ping@15"));
}

TEST_F(DelayedCall, ACallMayScheduleItselfAgain) {
    auto* c = a->gameObject()->AddComponent<Chained>();
    c->label = "C";
    c->rec = &rec;
    c->stampFrames = true;
    c->recordUpdate = false;
    // Gets the new component's waking done now, so that its notes go with the Clear.
    world.FlushAwake();
    rec.Clear();

    // Due at 0.2, in frame 2. Each Tick then asks for another 0.2 s later, and the one in frame 6
    // fails its own check and ends the chain.
    c->Invoke("Tick", 0.1);
    Steps(10);
    EXPECT_THAT(Only("C.Tick"), ElementsAre("C.Tick@2", "C.Tick@4", "C.Tick@6"));
}

}  // namespace
}  // namespace salon::testing::core
