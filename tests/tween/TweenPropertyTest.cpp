#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "tests/support/Recorder.hpp"
#include "tests/tween/TweenFixture.hpp"

namespace salon::testing::tween {
namespace {
using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

// The parent is offset, turned a quarter and doubled, so local and world differ in every way; it is
// moved halfway through, which a world tween must make up for and a local tween must ride along with.
TEST_F(TweenTest, WorldAndLocalPositionUnderAMovedParent) {
    engine::Transform* parent = Make("parent", {10, 0, 0});
    parent->SetLocalEulerZ(90);
    parent->SetLocalScale({2, 2, 1});
    engine::Transform* worldChild = Make("worldChild", {}, parent);
    engine::Transform* localChild = Make("localChild", {}, parent);

    Tween::Move(worldChild, {0, 5, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::MoveLocal(localChild, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(worldChild->position(), {5, 2.5f, 0});
    ExpectNear(localChild->localPosition(), {0.5f, 0, 0});
    ExpectNear(localChild->position(), {10, 1, 0});

    parent->SetLocalPosition({20, 0, 0});
    Frames(5);
    ExpectNear(worldChild->position(), {0, 5, 0});
    EXPECT_EQ(localChild->localPosition(), (Vector3{1, 0, 0}));
    ExpectNear(localChild->position(), {20, 2, 0});
}

TEST_F(TweenTest, ScaleReachesTheTarget) {
    engine::Transform* t = Make("box");
    Tween::Scale(t, {3, 2, 1}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(t->localScale(), {2, 1.5f, 1});
    Frames(5);
    EXPECT_EQ(t->localScale(), (Vector3{3, 2, 1}));
}

TEST_F(TweenTest, RotateByFullTurnReallyTurns) {
    engine::Transform* t = Make("wheel");
    t->SetLocalEulerZ(30);
    Tween::RotateBy(t, 360, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(t->eulerZ(), 210, 1e-3f);
    Frames(5);
    EXPECT_EQ(t->eulerZ(), 390);
}

// Relative to the parent, so a wheel on a turned cart still turns by exactly the amount asked.
TEST_F(TweenTest, RotateByAddsToTheLocalAngleItHasWhenItStarts) {
    engine::Transform* cart = Make("cart");
    cart->SetLocalEulerZ(45);
    engine::Transform* t = Make("wheel", {}, cart);
    Tween::RotateBy(t, -90, 0.5f).SetDelay(0.5f);
    Frames(2);
    t->SetLocalEulerZ(100);
    Frames(8);
    EXPECT_EQ(t->localEulerZ(), 10);
    EXPECT_EQ(t->eulerZ(), 55);
}

TEST_F(TweenTest, RotateToGoesThroughTheNumbersToAWorldAngle) {
    engine::Transform* parent = Make("parent");
    parent->SetLocalEulerZ(45);
    engine::Transform* t = Make("needle", {}, parent);
    t->SetLocalEulerZ(305);  // world 350
    Tween::RotateTo(t, 10, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(t->eulerZ(), 180, 1e-3f);
    Frames(5);
    EXPECT_NEAR(t->eulerZ(), 10, 1e-4f);
    EXPECT_NEAR(t->localEulerZ(), -35, 1e-4f);
}

TEST_F(TweenTest, ValueAndColourGoThroughTheSetter) {
    engine::GameObject* owner = Make("fader")->gameObject();
    float alpha = -1, awkward = 0;
    Color tint;
    Tween::Value(owner, 1.0f, 0.0f, 1.0f, [&](float a) { alpha = a; }).SetEase(Ease::Linear);
    // from + (to - from) * 1 is not `to` for these in float arithmetic; the end must still be exact.
    Tween::Value(owner, 1000.3f, 0.0001f, 1.0f, [&](float v) { awkward = v; });
    Tween::Value(owner->transform(), Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 1.0f, [&](Color c) { tint = c; })
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.0f, 1e-5f);
    EXPECT_NEAR(tint.b, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
    Frames(5);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(awkward, 0.0001f);
    EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
}

// A second tween of the same property does not cancel the first: both run, the newer is applied last.
TEST_F(TweenTest, SameTweenTwiceRunsBoth) {
    engine::Transform* t = Make("box");
    int firstDone = 0;
    TweenHandle first =
        Tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++firstDone; });
    TweenHandle second = Tween::Move(t, {0, 10, 0}, 2.0f).SetEase(Ease::Linear);
    Frames(1);
    // The first had already stepped to (1, 0) when the second took its start value.
    ExpectNear(t->position(), {0.95f, 0.5f, 0});
    Frames(9);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    ExpectNear(t->position(), {0.5f, 5, 0});
    Frames(10);
    EXPECT_EQ(t->position(), (Vector3{0, 10, 0}));
}

TEST_F(TweenTest, MissingSystemOrTargetIsLoggedAndNothingMoves) {
    engine::World bare;
    engine::Transform* t = bare.CreateGameObject("lonelyBox")->transform();
    Recorder log;
    log.CaptureLog();
    TweenHandle h = Tween::Move(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    EXPECT_FALSE(h.IsAlive());
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "lonelyBox"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "TweenSystem"));
    for (int i = 0; i < 10; ++i) bare.Step(0.1);
    EXPECT_EQ(t->position(), (Vector3{0, 0, 0}));

    log.Clear();
    EXPECT_FALSE(Tween::RotateBy(nullptr, 90, 1.0f).IsAlive());
    EXPECT_FALSE(Tween::Value(static_cast<engine::Component*>(nullptr), 0.0f, 1.0f, 1.0f, [](float) {}).IsAlive());
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 2u);
}

TEST_F(TweenTest, BadTimesAreLoggedAndMadeHarmless) {
    engine::Transform* t = Make("jumpy");
    Recorder log;
    log.CaptureLog();
    int calls = 0;
    Tween::Move(t, {2, 0, 0}, -1.0f).SetDelay(-3.0f).OnComplete([&] { ++calls; });
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 2u);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "jumpy"));
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->position(), (Vector3{2, 0, 0}));
}

}  // namespace
}  // namespace salon::testing::tween
