// Tweens started and killed by tween callbacks, while the tween system walks its list.
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace salon::testing::tween {
namespace {

using engine::Transform;
using engine::Tween;

class TweensInCallbacks : public ::testing::Test {
protected:
    engine::World world;
    // Declared after world, since members are built in order and Install needs a finished world.
    engine::TweenSystem& tweens = engine::TweenSystem::Install(world);

    Transform* Make(const char* name) { return world.CreateGameObject(name)->transform(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

TEST_F(TweensInCallbacks, ATweenStartedOnCompletionMovesFromTheNextFrame) {
    Transform* first = Make("first");
    Transform* second = Make("second");
    // first ends on frame 2 and starts second in the middle of that frame's walk; second must not
    // move before frame 3.
    Tween::MoveLocal(first, {1, 0, 0}, 0.2f).OnComplete([&] { Tween::MoveLocal(second, {1, 0, 0}, 0.2f); });
    Frames(2);
    EXPECT_EQ(first->localPosition().x, 1);
    EXPECT_EQ(second->localPosition().x, 0);
    EXPECT_EQ(tweens.activeCount(), 1);
    Frames(1);
    EXPECT_NEAR(second->localPosition().x, 0.75f, 1e-4f);  // half way, eased out
    Frames(1);
    EXPECT_EQ(second->localPosition().x, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensInCallbacks, KillAllFromACallbackAlsoKillsWhatThatCallbackStarted) {
    Transform* ender = Make("ender");
    Transform* later = Make("later");
    Transform* fresh = Make("fresh");
    Tween::MoveLocal(ender, {1, 0, 0}, 0.1f).OnComplete([&] {
        Tween::MoveLocal(fresh, {1, 0, 0}, 0.2f);
        // Counts later and fresh; ender is completing and is no longer counted.
        EXPECT_EQ(tweens.KillAll(), 2);
    });
    Tween::MoveLocal(later, {1, 0, 0}, 1);
    Frames(1);
    // Read after the kill, because the test does not fix whether later already moved in frame 1,
    // just that it stops there.
    const float laterAt = later->localPosition().x;
    Frames(3);
    EXPECT_EQ(later->localPosition().x, laterAt);
    EXPECT_EQ(fresh->localPosition().x, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensInCallbacks, ASetterThatKillsATweenLaterInTheListStopsItThisFrame) {
    Transform* victim = Make("victim");
    // Made before the victim's tween, so its setter runs first in the frame and the victim never
    // takes a step; in the other order it could have moved already.
    Tween::Value(world.CreateGameObject("killer"), 0.f, 1.f, 1, [&](float) { Tween::Kill(victim); });
    Tween::MoveLocal(victim, {1, 0, 0}, 1);
    Frames(3);
    EXPECT_EQ(victim->localPosition().x, 0);
}

}  // namespace
}  // namespace salon::testing::tween
