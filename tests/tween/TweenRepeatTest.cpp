/*
 * Checks tweens that run more than one lap: where each lap starts and ends, when completion is
 * called, and how scaled time, killing, a destroyed target and bad lap counts affect them. Most
 * tests step the fixture's world in frames of 0.1 s; those that compare several cases build a
 * world for each, so that nothing carries over. The last one counts allocations instead of
 * positions.
 */
#include <gtest/gtest.h>

// Counts every allocation of this test binary, so a test can compare two stretches of frames.
#include "tests/support/AllocationCounter.hpp"
#include "tests/support/Recorder.hpp"
#include "tests/tween/TweenFixture.hpp"


namespace salon::testing::tween {
namespace {
using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

struct Laps {
    int laps;
    float delay;
    long long completesOn;  // frame of 0.1 s
};

TEST_F(TweenTest, RepeatsTheGivenLapsEachFromTheStartThenCompletesOnce) {
    // The delay is waited out once, not before each lap: 0.5 s and two laps of 1 s end on frame
    // 25.
    const Laps cases[] = {{1, 0, 10}, {3, 0, 30}, {2, 0.5f, 25}};
    for (const Laps& c : cases) {
        engine::World w;
        engine::TweenSystem::Install(w);
        engine::Transform* t = w.CreateGameObject("bubble")->transform();
        int calls = 0;
        TweenHandle h = Tween::Move(t, {10, 0, 0}, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetDelay(c.delay)
                            .SetLoops(c.laps)
                            .OnComplete([&] { ++calls; });
        // A lap is ten frames, so five before the end is the middle of the last lap: frame 25 of
        // 30 for three laps.
        const long long lastLapMiddle = c.completesOn - 5;
        // Stops one frame short, so the checks below see the tween still alive before the step
        // that completes it.
        for (long long f = 1; f < c.completesOn; ++f) {
            w.Step(0.1);
            if (f == lastLapMiddle) {
                EXPECT_NEAR(t->position().x, 5, 1e-4) << c.laps << " laps: halfway again";
            }
        }
        EXPECT_EQ(calls, 0) << c.laps << " laps";
        EXPECT_TRUE(h.IsAlive());
        w.Step(0.1);
        EXPECT_EQ(calls, 1) << c.laps << " laps";
        EXPECT_EQ(t->position(), (Vector3{10, 0, 0}));
        for (int f = 0; f < 20; ++f) w.Step(0.1);
        EXPECT_EQ(calls, 1) << "completion comes after the last lap only";
        EXPECT_FALSE(h.IsAlive());
    }
}

TEST_F(TweenTest, EachLapReachesTheTargetThenStartsOver) {
    engine::Transform* t = Make("wand");
    Tween::RotateBy(t, 90, 0.5f).SetEase(Ease::Linear).SetLoops(2);
    Frames(5);
    EXPECT_NEAR(t->localEulerZ(), 90, 1e-3) << "the frame that ends a lap shows its end";
    // Each frame turns 90 / 5 = 18 degrees; a lap starting from where the last one ended would
    // read 108.
    Frames(1);
    EXPECT_NEAR(t->localEulerZ(), 18, 1e-3) << "the next lap turns from the start again, not from 90";
    Frames(10);
    EXPECT_NEAR(t->localEulerZ(), 90, 1e-3) << "two laps of the same turn, not 180 degrees";
}

TEST_F(TweenTest, ForeverRunsUntilKilledAndNeverCompletes) {
    engine::Transform* t = Make("star");
    Recorder rec;
    TweenHandle h = Tween::Scale(t, {2, 2, 2}, 0.3f)
                        .SetEase(Ease::Linear)
                        .SetLoops(TweenHandle::kForever)
                        .OnComplete([&] { rec.Call("star.Complete"); });
    // 20 s, or more than 66 laps of 0.3 s.
    Frames(200);
    EXPECT_TRUE(h.IsAlive());
    EXPECT_GE(t->localScale().x, 1.0f);
    EXPECT_LE(t->localScale().x, 2.0f);
    h.Kill();
    // Taken after the kill and compared with itself later, as the tween may stop anywhere between
    // the two scales.
    const Vector3 where = t->localScale();
    Frames(5);
    EXPECT_EQ(t->localScale(), where);
    EXPECT_TRUE(rec.Of(Recorder::Kind::Call).empty());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ForeverOfNoLengthSitsOnTheTargetWithoutHanging) {
    engine::Transform* t = Make("dot");
    // A lap of no length uses up none of the frame's time, so a loop that ran laps until the time
    // was spent would never return.
    TweenHandle h = Tween::Move(t, {1, 2, 0}, 0.0f).SetLoops(TweenHandle::kForever);
    Frames(3);
    EXPECT_TRUE(h.IsAlive());
    EXPECT_EQ(t->position(), (Vector3{1, 2, 0}));
}

TEST_F(TweenTest, LapsRunInScaledTime) {
    world.SetTimeScale(0.5);
    engine::Transform* t = Make("leaf");
    int calls = 0;
    Tween::Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++calls; });
    // 30 frames of 0.1 s at half speed are 1.5 s: one lap and half of the next, so x is 2.
    Frames(30);
    EXPECT_NEAR(t->position().x, 2, 1e-4) << "three real seconds are half of the second lap";
    world.SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(t->position().x, 2, 1e-4) << "paused";
    world.SetTimeScale(0.5);
    // The half lap left takes ten frames of 0.05 scaled seconds.
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RepeatingTweenDiesWithItsTarget) {
    engine::Transform* t = Make("spinner");
    int calls = 0;
    TweenHandle h = Tween::RotateBy(t, 360, 1.0f).SetLoops(TweenHandle::kForever).OnComplete([&] { ++calls; });
    // Two laps have ended by now and the third is half done, yet neither they nor the destruction
    // may call OnComplete.
    Frames(25);
    world.Destroy(t->gameObject());
    Frames(2);
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, LessThanOneLapIsReportedAndRunsOnce) {
    // A negative count must not be taken for kForever: both values complete after a single lap of
    // ten frames.
    for (int laps : {0, -5}) {
        engine::World w;
        engine::TweenSystem::Install(w);
        engine::Transform* t = w.CreateGameObject("tap")->transform();
        Recorder rec;
        rec.CaptureLog();
        int calls = 0;
        Tween::Move(t, {1, 0, 0}, 1.0f).SetLoops(laps).OnComplete([&] { ++calls; });
        EXPECT_TRUE(rec.Contains(Recorder::Kind::Log, "'tap'")) << laps;
        for (int f = 0; f < 10; ++f) w.Step(0.1);
        EXPECT_EQ(calls, 1) << laps;
    }
}

// The frames of a tween that starts a new lap almost every frame cost exactly as many allocations as
// the frames of one long lap: the lap reuses its state.
TEST_F(TweenTest, StartingALapAllocatesNothing) {
    // Returns what 200 frames cost once the tween is running. The world's own allocations are in
    // the figure too, which is why two runs are compared instead of expecting zero.
    auto allocationsOver = [](float duration, int laps) {
        engine::World w;
        engine::TweenSystem::Install(w);
        engine::Transform* t = w.CreateGameObject("hop")->transform();
        const long long beforeStart = Allocations();
        TweenHandle h = Tween::Move(t, {0, 1, 0}, duration).SetLoops(laps);
        // Without this, a counter that counted nothing would make both runs equal and the test
        // would pass for no reason.
        EXPECT_GT(Allocations(), beforeStart) << "the counter sees this binary's allocations";
        for (int f = 0; f < 5; ++f) w.Step(0.1);  // let every list reach its size
        const long long before = Allocations();
        for (int f = 0; f < 200; ++f) w.Step(0.1);
        const long long spent = Allocations() - before;
        EXPECT_TRUE(h.IsAlive());
        return spent;
    };
    const long long manyLaps = allocationsOver(0.25f, TweenHandle::kForever);
    // The 205 frames last 20.5 s, so this lap never ends, while the other run starts a new one
    // every 0.25 s.
    const long long oneLap = allocationsOver(1000.0f, 1);
    EXPECT_EQ(manyLaps, oneLap);
}

}  // namespace
}  // namespace salon::testing::tween
