/*
 * Pins down, to the exact frame, when coroutines started from a component run, wait and stop. The
 * routines at the top note a line around their waits and the probe stamps it with the current
 * frame, so a test reads the timing straight from the log. The fixture hands over a world that has
 * already run frame 1; a routine's first stretch runs inside StartCoroutine, and later ones run
 * while the world steps. The tests take each kind of wait in turn, then stopping by id, by
 * deactivation, by destruction and by an exception.
 */
#include "tests/core/CoreFixture.hpp"

#include <stdexcept>

#include "platform/core/Log.hpp"

namespace salon::testing::core {
namespace {

using engine::Coroutine;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Coroutine AfterSeconds(Probe* r, double seconds) {
    r->Note("begin");
    co_await engine::WaitForSeconds(seconds);
    r->Note("after");
}

// The tag is taken by value because the routine lives on after the caller's argument is gone; a
// reference would dangle at the first resume.
Coroutine EveryFrame(Probe* r, std::string tag) {
    for (;;) {
        r->Note(tag);
        co_await engine::NextFrame();
    }
}

Coroutine ThreeFrames(Probe* r) {
    for (int i = 0; i < 3; ++i) {
        r->Note("tick");
        co_await engine::NextFrame();
    }
    r->Note("done");
}

// Waits before it notes, so starting it leaves nothing in the log.
Coroutine AtEndOfFrames(Probe* r, int times) {
    for (int i = 0; i < times; ++i) {
        co_await engine::WaitForEndOfFrame();
        r->Note("EndOfFrame");
    }
}

Coroutine UntilSet(Probe* r, const bool* flag, int* checks) {
    // The condition keeps pointers, so the flag and the counter must outlive the wait.
    co_await engine::WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    r->Note("until");
}

enum class SelfStop { Deactivate, Destroy, StopAll };

// Stops its own object or routines while it is still running. The second note shows that the
// current stretch is carried through to the next wait; the last one would show a resume after the
// stop.
Coroutine StopsItself(Probe* r, SelfStop how) {
    r->Note("before");
    switch (how) {
        case SelfStop::Deactivate: r->gameObject()->SetActive(false); break;
        case SelfStop::Destroy: r->world().Destroy(r->gameObject()); break;
        case SelfStop::StopAll: r->StopAllCoroutines(); break;
    }
    r->Note("rest of the stretch");
    co_await engine::NextFrame();
    r->Note("never");
}

Coroutine Outer(Probe* r) {
    co_await engine::NextFrame();
    r->Note("outer");
    // The inner routine is started and not awaited, so the two run side by side and the inner one
    // may finish later.
    r->StartCoroutine(ThreeFrames(r));
    co_await engine::NextFrame();
    r->Note("outer done");
}

// Waits a frame first, so the exception escapes while the world is stepping and not from the
// StartCoroutine call.
Coroutine Throws(Probe* r) {
    co_await engine::NextFrame();
    r->Note("throwing");
    throw std::runtime_error("comb fell over");
}

// One object with a probe, one 0.1 s frame already run (time 0.1, frame 1).
class Coroutines : public CoreTest {
protected:
    Probe* a = nullptr;
    void SetUp() override {
        world.scenes().Build([&](World&) { a = Make("A"); });
        a->recordUpdate = false;
        a->stampFrames = true;
        world.Step(0.1);
        // Drops the notes from start-up, so a test's log begins with its own events.
        rec.Clear();
    }
    // Starts the routine from inside A's Update in the given frame.
    template <class F>
    void StartInUpdate(long long frame, F make) {
        // Event calls this hook whether or not it notes the callback, so it works with
        // recordUpdate off. Matching one frame number starts the routine just once; setting the
        // hook replaces an earlier one.
        a->on = [frame, make](Probe& self, std::string_view event) {
            if (event == "Update" && self.world().time().frameCount == frame) self.StartCoroutine(make(self));
        };
    }
};

// The name becomes part of the gtest test name, so it must be unique and made of letters, digits
// or underscores.
struct SecondsCase {
    const char* name;
    double seconds;
    const char* expected;
};

class WaitSeconds : public Coroutines, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSeconds, ResumesInTheFirstFrameAtOrPastTheTime) {
    EXPECT_NE(a->StartCoroutine(AfterSeconds(a, GetParam().seconds)), 0);
    EXPECT_THAT(log, ElementsAre("A.begin@1")) << "the first stretch runs at once";
    Steps(8);
    EXPECT_THAT(log, ElementsAre("A.begin@1", GetParam().expected));
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

// The waits start at time 0.1 in frame 1. A wait of 0.25 is due at 0.35, between frames 3 and 4,
// and so ends in frame 4; 0.3 is due at 0.4, right on frame 4. Zero still waits for the next
// frame.
INSTANTIATE_TEST_SUITE_P(Waits, WaitSeconds,
                         ::testing::Values(SecondsCase{"Zero", 0, "A.after@2"},
                                           SecondsCase{"OneFrame", 0.1, "A.after@2"},
                                           SecondsCase{"BetweenFrames", 0.25, "A.after@4"},
                                           SecondsCase{"ThreeFrames", 0.3, "A.after@4"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Coroutines, WaitForSecondsUsesScaledTime) {
    world.SetTimeScale(0.5);
    // At half speed a 0.1 s step adds 0.05 s, so the wait takes two frames and ends in frame 3. At
    // scale 0 below, time stands still and the wait does not end.
    a->StartCoroutine(AfterSeconds(a, 0.1));
    Steps(3);
    EXPECT_THAT(log, ElementsAre("A.begin@1", "A.after@3"));

    rec.Clear();
    world.SetTimeScale(0);
    a->StartCoroutine(AfterSeconds(a, 0.1));
    Steps(5);
    EXPECT_THAT(log, ElementsAre("A.begin@4"));
}

TEST_F(Coroutines, NextFrameResumesOncePerFrame) {
    StartInUpdate(2, [](Probe& r) { return ThreeFrames(&r); });
    Steps(6);
    EXPECT_THAT(log, ElementsAre("A.tick@2", "A.tick@3", "A.tick@4", "A.done@5"));
}

TEST_F(Coroutines, WaitForEndOfFrameResumesAfterRenderInTheSameFrame) {
    PhaseProbe system(rec);
    world.AddSystem(&system);
    a->recordUpdate = true;
    StartInUpdate(2, [](Probe& r) { return AtEndOfFrames(&r, 2); });
    world.Step(0.1);
    // The 0.1 s frame holds five fixed steps. The routine resumes after Render but ahead of the
    // system's own EndOfFrame phase.
    EXPECT_THAT(log, ElementsAre("Sys.Input", "Sys.FixedStep", "Sys.FixedStep", "Sys.FixedStep", "Sys.FixedStep",
                                 "Sys.FixedStep", "Sys.PointerEvents", "A.Update@2", "Sys.AfterUpdate", "Sys.Render",
                                 "A.EndOfFrame@2", "Sys.EndOfFrame"));
    Steps(3);
    // The second wait begins at the end of frame 2 and ends in frame 3, not twice in one frame.
    EXPECT_THAT(Only("A.EndOfFrame"), ElementsAre("A.EndOfFrame@2", "A.EndOfFrame@3"));
}

TEST_F(Coroutines, WaitUntilChecksOncePerFrameAndResumesWhenTrue) {
    bool flag = false;
    int checks = 0;
    a->StartCoroutine(UntilSet(a, &flag, &checks));
    Steps(3);
    EXPECT_THAT(log, IsEmpty());
    // Frames 2, 3 and 4 account for all three checks, so starting the wait does not test the
    // condition.
    EXPECT_EQ(checks, 3);
    flag = true;
    Steps(3);
    EXPECT_THAT(log, ElementsAre("A.until@5"));
    EXPECT_EQ(checks, 4);
}

TEST_F(Coroutines, StopCoroutineByIdLeavesTheOthers) {
    int x = a->StartCoroutine(EveryFrame(a, "x"));
    int y = a->StartCoroutine(EveryFrame(a, "y"));
    EXPECT_NE(x, y);
    world.Step(0.1);
    a->StopCoroutine(x);
    Steps(2);
    EXPECT_THAT(log, ElementsAre("A.x@1", "A.y@1", "A.x@2", "A.y@2", "A.y@3", "A.y@4"));

    rec.Clear();
    a->StopAllCoroutines();
    Steps(2);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(Coroutines, DoNotStartOnAnInactiveObject) {
    a->gameObject()->SetActive(false);
    // An id of 0 means refused. Not even the first stretch runs, and switching the object back on
    // does not start it later.
    EXPECT_EQ(a->StartCoroutine(EveryFrame(a, "x")), 0);
    a->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_THAT(Only("A.x"), IsEmpty());
}

TEST_F(Coroutines, DeactivationStopsThemForGood) {
    a->StartCoroutine(EveryFrame(a, "x"));
    // Due at 0.3, in frame 3, so it is still pending when the object is switched off after frame
    // 2.
    a->StartCoroutine(AfterSeconds(a, 0.2));
    a->StartCoroutine(AtEndOfFrames(a, 5));
    world.Step(0.1);
    rec.Clear();

    a->gameObject()->SetActive(false);
    Steps(3);
    a->gameObject()->SetActive(true);
    Steps(3);
    EXPECT_THAT(Only("A.x"), IsEmpty());
    EXPECT_THAT(Only("A.after"), IsEmpty());
    EXPECT_THAT(Only("A.EndOfFrame"), IsEmpty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(Coroutines, DestroyStopsThemAtOnce) {
    a->StartCoroutine(EveryFrame(a, "x"));
    a->StartCoroutine(AtEndOfFrames(a, 5));
    world.Destroy(a->gameObject());
    Steps(3);
    // Destruction was asked for after frame 1 and its callbacks come in frame 2, yet the routine
    // takes no step in that frame.
    EXPECT_THAT(log, ElementsAre("A.x@1", "A.OnDisable@2", "A.OnDestroy@2"))
        << "no further step once destruction has been asked for";
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(Coroutines, DestroyAskedForDuringUpdateStopsThemThatFrame) {
    a->StartCoroutine(EveryFrame(a, "x"));
    a->on = [](Probe& self, std::string_view event) {
        if (event == "Update" && self.world().time().frameCount == 3) self.world().Destroy(self.gameObject());
    };
    Steps(4);
    // No step in frame 3, because Update runs before waiting routines are resumed and the request
    // was made there.
    EXPECT_THAT(Only("A.x"), ElementsAre("A.x@1", "A.x@2"));
}

class CoroutineStopsItself : public Coroutines, public ::testing::WithParamInterface<SelfStop> {};

TEST_P(CoroutineStopsItself, FinishesItsStretchAndTakesNoFurtherStep) {
    a->StartCoroutine(EveryFrame(a, "other"));
    // The first stretch runs inside this StartCoroutine call, so the object is switched off,
    // destroyed or stopped before the call returns.
    a->on = [](Probe& self, std::string_view event) {
        if (event == "Update" && self.world().time().frameCount == 2)
            self.StartCoroutine(StopsItself(&self, GetParam()));
    };
    a->recordUpdate = false;
    Steps(3);
    EXPECT_EQ(Count("A.before@2"), 1);
    EXPECT_EQ(Count("A.rest of the stretch@2"), 1);
    EXPECT_EQ(Count("A.other@3"), 0) << "the object's other sequences stop too";
    EXPECT_THAT(Only("A.never"), IsEmpty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, CoroutineStopsItself,
                         ::testing::Values(SelfStop::Deactivate, SelfStop::Destroy, SelfStop::StopAll));

TEST_F(Coroutines, OneMayStartAnother) {
    a->StartCoroutine(Outer(a));
    Steps(5);
    // In frame 3 the outer routine comes first, being the older one; the inner goes on for two
    // frames after it has ended.
    EXPECT_THAT(log, ElementsAre("A.outer@2", "A.tick@2", "A.outer done@3", "A.tick@3", "A.tick@4", "A.done@5"));
}

TEST_F(Coroutines, OneThatThrowsLogsALineAndStops) {
    Recorder capture{Recorder::CapturingLog{}};
    a->StartCoroutine(Throws(a));
    // Started after the one that throws, so its notes from frame 2 on show that the exception did
    // not cut the round short.
    a->StartCoroutine(ThreeFrames(a));
    Steps(3);
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'A'"));
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "comb fell over"));
    EXPECT_EQ(Count("A.throwing@2"), 1);
    EXPECT_EQ(Count("A.tick@3"), 1) << "the others go on";
}

}  // namespace
}  // namespace salon::testing::core
