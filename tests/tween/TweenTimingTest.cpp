/*
 * Steps worlds through frames of fixed length and checks when a tween starts, how far it has got
 * and on which frame it ends. The first test builds a world for each table row, because frame
 * length and time scale vary there; the others use the fixture's world, where Frames(n) passes n
 * steps of 0.1 s. Frames are counted from the creation of the tween, so an extra step before a
 * check shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include "tests/tween/TweenFixture.hpp"

namespace salon::testing::tween {
namespace {
using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

// completesOn is (delay + duration) / (frame * timeScale), and at least 1: 1.5 / 0.1 gives 15, and
// 1 / (0.1 * 2) gives 5.
struct Timing {
    float duration;
    float delay;
    double frame;
    double timeScale;
    long long completesOn;
};

// Completion lands on one exact frame: not a frame early from rounding, not a frame late.
TEST_F(TweenTest, CompletesOnTheExactFrame) {
    const Timing cases[] = {
        {1.0f, 0.0f, 0.1, 1, 10},       //
        {1.0f, 0.5f, 0.1, 1, 15},       //
        {0.5f, 0.0f, 1.0 / 60, 1, 30},  //
        {2.0f, 0.0f, 1.0 / 30, 1, 60},  //
        {1.0f, 0.0f, 0.1, 2, 5},        // scaled time, not real time
        {1.0f, 0.0f, 0.1, 0.5, 20},     //
        {7.0f, 0.0f, 0.7, 1, 10},       // 0.7 reads a hair short as a float
        {0.0f, 0.0f, 0.1, 1, 1},        // nothing to run: lands on the first frame
    };
    for (const Timing& c : cases) {
        // A new world counts its frames from the start again, so frameCount in the callback can be
        // compared with completesOn directly.
        engine::World w;
        engine::TweenSystem::Install(w);
        w.SetTimeScale(c.timeScale);
        engine::Transform* t = w.CreateGameObject("box")->transform();
        int calls = 0;
        long long doneOn = -1;
        Vector3 atDone;
        TweenHandle h = Tween::Move(t, {3, 4, 0}, c.duration).SetDelay(c.delay).OnComplete([&] {
            ++calls;
            doneOn = w.time().frameCount;
            atDone = t->position();
        });
        // Stops one frame short; for completesOn 1 it takes no step, so creating the tween must
        // not complete it either.
        for (long long f = 1; f < c.completesOn; ++f) w.Step(c.frame);
        EXPECT_EQ(calls, 0) << "duration " << c.duration << " delay " << c.delay << " frame " << c.frame;
        EXPECT_TRUE(h.IsAlive());
        // The first of these frames completes the tween, the other four would show a second call.
        for (int f = 0; f < 5; ++f) w.Step(c.frame);
        EXPECT_EQ(calls, 1) << "duration " << c.duration << " delay " << c.delay << " frame " << c.frame;
        EXPECT_EQ(doneOn, c.completesOn) << "duration " << c.duration << " delay " << c.delay;
        EXPECT_EQ(atDone, (Vector3{3, 4, 0})) << "the value is exactly the target when the callback runs";
        EXPECT_FALSE(h.IsAlive());
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    Tween::Move(a, {10, 0, 0}, 1.0f);
    Tween::Move(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Half way through, the default ease gives 1 - 0.5 * 0.5 = 0.75 of the way, linear gives 0.5.
    Frames(5);
    EXPECT_NEAR(a->position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(b->position().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    engine::Transform* t = Make("box");
    Tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    EXPECT_EQ(t->position(), (Vector3{0, 0, 0})) << "nothing moves during the delay";
    t->SetPosition({4, 0, 0});  // something else moved it meanwhile
    Frames(7);                  // 0.5 s into the run
    // Half of the way from 4 to 10 is 7; a start value taken at creation would give 5.
    ExpectNear(t->position(), {7, 0, 0});
}

TEST_F(TweenTest, NothingMovesAtTimeScaleZero) {
    engine::Transform* t = Make("box");
    int calls = 0;
    TweenHandle h = Tween::Move(t, {10, 0, 0}, 1.0f).SetDelay(0.2f).OnComplete([&] { ++calls; });
    Frames(4);  // 0.4 s: delay over, 0.2 s into the run
    const Vector3 before = t->position();
    EXPECT_GT(before.x, 0);
    world.SetTimeScale(0);
    Frames(50);
    EXPECT_EQ(t->position(), before);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.IsAlive());
    world.SetTimeScale(1);
    // 0.4 s ran before the stop, so 7 frames make 1.1 s of the 1.2 s needed; the stopped frames
    // count for nothing.
    Frames(7);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PausedFramesStartNothing) {
    engine::Transform* t = Make("box");
    world.SetTimeScale(0);
    Tween::Scale(t, {2, 2, 2}, 0.0f).SetDelay(0.3f);
    Tween::RotateTo(t, 90, 0.0f);
    Frames(10);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(t->eulerZ(), 0) << "even a zero-length tween waits for time to pass";
    world.SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(t->eulerZ(), 90);
    Frames(1);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    Frames(1);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace salon::testing::tween
