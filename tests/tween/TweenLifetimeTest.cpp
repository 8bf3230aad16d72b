#include <gtest/gtest.h>

#include <utility>

#include "tests/tween/TweenFixture.hpp"

namespace salon::testing::tween {
namespace {
using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

// Something that owns a Value tween, so that the owner alone can be destroyed.
class Glow : public engine::Cloneable<Glow> {
public:
    float level = 0;
};

TEST_F(TweenTest, DestroyedTargetDropsTheTweenWithoutItsCallback) {
    engine::Transform* parent = Make("tray");
    engine::Transform* child = Make("cup", {}, parent);
    engine::Transform* other = Make("saucer");
    int calls = 0;
    TweenHandle onChild = Tween::Move(child, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    TweenHandle onParent = Tween::RotateBy(parent, 90, 1.0f).OnComplete([&] { ++calls; });
    TweenHandle onOther = Tween::Scale(other, {2, 2, 2}, 1.0f).OnComplete([&] { ++calls; });
    Frames(5);
    world.Destroy(parent->gameObject());
    EXPECT_FALSE(onChild.IsAlive()) << "a target on its way out counts as gone";
    EXPECT_FALSE(onParent.IsAlive());
    Frames(10);
    EXPECT_EQ(calls, 1) << "only the surviving tween completes";
    EXPECT_FALSE(onOther.IsAlive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, DestroyedOwnerComponentStopsItsValueTween) {
    engine::GameObject* go = Make("lamp")->gameObject();
    Glow* glow = go->AddComponent<Glow>();
    int setterCalls = 0;
    bool completed = false;
    Tween::Value(glow, 0.0f, 1.0f, 1.0f, [&](float v) {
        ++setterCalls;
        glow->level = v;
    }).OnComplete([&] { completed = true; });
    Frames(3);
    EXPECT_EQ(setterCalls, 3);
    world.Destroy(glow);
    Frames(10);  // the component goes at the end of the first of these frames
    EXPECT_LE(setterCalls, 4);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, SetterDestroyingItsOwnerOnTheLastValueSkipsTheCallback) {
    engine::GameObject* go = Make("bubble")->gameObject();
    bool completed = false;
    Tween::Value(go, 0.0f, 1.0f, 0.5f, [&](float v) {
        if (v == 1.0f) world.Destroy(go);  // pops when fully grown
    }).OnComplete([&] { completed = true; });
    Frames(8);
    EXPECT_EQ(world.Find("bubble"), nullptr);
    EXPECT_FALSE(completed);
}

// A callback that destroys another tween's target in the very frame both finish: the other's callback
// must not run, and nothing touches freed memory (run this under the sanitizers too).
TEST_F(TweenTest, CallbackDestroyingAnotherTargetInTheSameFrame) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    bool bDone = false;
    Tween::Move(a, {1, 0, 0}, 1.0f).OnComplete([&] { world.Destroy(b->gameObject()); });
    Tween::Move(b, {1, 0, 0}, 1.0f).OnComplete([&] { bDone = true; });
    Frames(10);
    EXPECT_FALSE(bDone);
    Frames(3);
    EXPECT_EQ(world.Find("b"), nullptr);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, SceneUnloadFromACallbackLeavesNoDanglingTweens) {
    world.scenes().Register("next", [](engine::World&) {});
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    // The load waits for the end of the frame; b, still running then, goes with the scene.
    Tween::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { world.scenes().LoadNow("next"); });
    TweenHandle later = Tween::Move(b, {1, 0, 0}, 1.0f).OnComplete([] { FAIL() << "b was unloaded"; });
    Frames(12);
    EXPECT_FALSE(later.IsAlive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, KillByHandleStopsWhereItIs) {
    engine::Transform* t = Make("box");
    int calls = 0;
    TweenHandle h = Tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    Frames(3);
    h.Kill();
    EXPECT_FALSE(h.IsAlive());
    Frames(10);
    ExpectNear(t->position(), {3, 0, 0});
    EXPECT_EQ(calls, 0);
    h.Kill();  // twice is harmless
}

TEST_F(TweenTest, KillByTargetAndByObject) {
    engine::Transform* t = Make("box");
    engine::Transform* other = Make("other");
    Glow* glow = t->gameObject()->AddComponent<Glow>();
    TweenHandle move = Tween::Move(t, {1, 0, 0}, 1.0f);
    TweenHandle spin = Tween::RotateBy(t, 90, 1.0f);
    TweenHandle fade = Tween::Value(glow, 0.0f, 1.0f, 1.0f, [](float) {});
    TweenHandle self = Tween::Value(t->gameObject(), 0.0f, 1.0f, 1.0f, [](float) {});
    TweenHandle elsewhere = Tween::Move(other, {1, 0, 0}, 1.0f);

    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(spin.IsAlive());
    EXPECT_TRUE(fade.IsAlive());

    EXPECT_EQ(Tween::KillAllOn(t->gameObject()), 2);
    EXPECT_FALSE(fade.IsAlive());
    EXPECT_FALSE(self.IsAlive());
    EXPECT_TRUE(elsewhere.IsAlive());
    EXPECT_EQ(tweens.activeCount(), 1);
}

TEST_F(TweenTest, CallbackStartsTheNextTween) {
    engine::Transform* t = Make("box");
    long long secondDoneOn = -1;
    Tween::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] {
        Tween::Move(t, {1, 1, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { secondDoneOn = frame(); });
    });
    Frames(15);
    ExpectNear(t->position(), {1, 0.5f, 0});  // the second runs from where the first landed
    Frames(10);
    EXPECT_EQ(secondDoneOn, 20);
    EXPECT_EQ(t->position(), (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, CallbackKillsALaterTweenDueTheSameFrame) {
    engine::Transform* t = Make("box");
    bool secondDone = false;
    TweenHandle second;
    Tween::Scale(t, {2, 2, 2}, 0.5f).OnComplete([&] { second.Kill(); });
    second = Tween::Move(t, {1, 0, 0}, 0.5f).OnComplete([&] { secondDone = true; });
    Frames(10);
    EXPECT_FALSE(secondDone);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
}

// Started at t = 0.1 (frame 1, whose time has already passed): it moves from frame 2 and ends at
// t = 0.4, when a 0.3 s delayed call made at the same moment would run.
TEST_F(TweenTest, TweenStartedInAFrameCountsFromTheCallLikeADelayedCall) {
    struct Starter : engine::Cloneable<Starter> {
        long long doneOn = -1;
        void Start() override {
            Tween::Move(transform(), {1, 0, 0}, 0.3f).OnComplete([this] { doneOn = world().time().frameCount; });
        }
    };
    Starter* s = nullptr;
    world.scenes().Build([&](engine::World& w) { s = w.CreateGameObject("starter")->AddComponent<Starter>(); });
    Frames(5);
    EXPECT_EQ(s->doneOn, 4);
}


// A 1 s tween and a 1 s delayed call started together inside Update end in the same frame.
class StartsBoth final : public engine::Cloneable<StartsBoth> {
public:
    double tweenDone = -1, invokeDone = -1;
    bool started = false;
    void Update() override {
        if (std::exchange(started, true)) return;
        Invoke("Mark", 1.0);
        Tween::Move(transform(), {1, 0, 0}, 1.0f).OnComplete([this] { tweenDone = world().time().time; });
    }
    void Mark() { invokeDone = world().time().time; }
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable t = engine::MethodTable::Of<StartsBoth>({{"Mark", &StartsBoth::Mark}});
        return t;
    }
};

TEST_F(TweenTest, TweenAndDelayedCallStartedInUpdateEndTogether) {
    StartsBoth* b = nullptr;
    world.scenes().Build([&](engine::World& w) { b = w.CreateGameObject("both")->AddComponent<StartsBoth>(); });
    Frames(120, 1.0 / 60.0);
    ASSERT_GT(b->invokeDone, 0);
    EXPECT_NEAR(b->tweenDone, b->invokeDone, 1e-6);
}

}  // namespace
}  // namespace salon::testing::tween
