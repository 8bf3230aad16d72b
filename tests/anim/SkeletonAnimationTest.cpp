/*
 * Checks a SkeletonAnimation that plays clips by name on a tree of bones, each bone an ordinary
 * child transform with a rest pose. SetAnimation() puts the bones the previous clip moved back at
 * rest and starts the new clip at 0, and stepping the world then advances it. The tests compare
 * bone poses at known frame counts, again 0.125 s each, and check that a copied figure drives its
 * own bones.
 */
#include "platform/anim/SkeletonAnimation.hpp"

#include "tests/anim/AnimFixture.hpp"

namespace salon::testing::anim {
namespace {
using namespace engine;

// A small figure: body, arm on the body, hand on the arm; "1" waves the arm, "2" nods the head,
// raises the body and walks the figure, "3" turns the hand.
class Skeleton : public AnimTest {
protected:
    // Members are initialised in the order written, so the figure must come before its skeleton,
    // and a parent bone before the bones attached to it.
    GameObject* figure = world.CreateGameObject("Girl");
    SkeletonAnimation* skeleton = figure->AddComponent<SkeletonAnimation>();
    Transform* body = skeleton->AddBone("body");
    Transform* arm = skeleton->AddBone("arm", "body", {0.5f, 1, 0}, 10);
    Transform* hand = skeleton->AddBone("hand", "arm", {0.4f, 0, 0});
    Transform* head = skeleton->AddBone("head", "body", {0, 1.5f, 0});

    void SetUp() override {
        // Built as a looping clip, while "2" and "3" are not, so a test can tell the clip's own
        // flag from the one passed to SetAnimation().
        skeleton->AddAnimation(
            AnimationClip::Builder("1").Loop().Rotation("arm", {{0, 0}, {0.5f, 40}, {1, 0}}).Build());
        skeleton->AddAnimation(AnimationClip::Builder("2")
                                   .Rotation("head", {{0, 0}, {1, -20}})
                                   .Position("body", {{0, {}}, {1, {0, 0.5f, 0}}})
                                   .Position("", {{0, {}}, {1, {2, 0, 0}}})
                                   .Build());
        skeleton->AddAnimation(AnimationClip::Builder("3").Rotation("hand", {{0, 0}, {1, 90}}).Build());
    }
};

TEST_F(Skeleton, BonesAreNamedChildObjects) {
    EXPECT_EQ(arm->parent(), body);
    EXPECT_EQ(hand->parent(), arm);
    EXPECT_EQ(skeleton->FindBone("hand"), hand);
    EXPECT_EQ(skeleton->FindBone("tail"), nullptr);
    EXPECT_EQ(arm->localPosition(), (Vector3{0.5f, 1, 0}));
    EXPECT_FLOAT_EQ(arm->localEulerZ(), 10);
}

TEST_F(Skeleton, NamedAnimationRotatesBonesAtKnownTimes) {
    EXPECT_EQ(skeleton->AnimationName(), "");
    ASSERT_TRUE(skeleton->SetAnimation("1", true));
    EXPECT_EQ(skeleton->AnimationName(), "1");
    EXPECT_TRUE(skeleton->loop());
    // Key angles replace the arm's rest angle of 10 and are not added to it: at 0.125 s the arm is
    // a quarter of the way to 40, so at 10. Ten frames are 1.25 s, which wraps to 0.25 and gives
    // 20.
    struct Case {
        int frames;  // in total
        float degrees;
    } cases[] = {{1, 10}, {4, 40}, {6, 20}, {8, 0}, {10, 20}};  // wraps after 1 s
    int stepped = 0;
    for (const Case& c : cases) {
        Frames(c.frames - stepped);
        stepped = c.frames;
        EXPECT_FLOAT_EQ(arm->localEulerZ(), c.degrees) << c.frames;
    }
    // Turning the arm carries the hand along in the world, but the hand's local angle stays as it
    // was.
    EXPECT_FLOAT_EQ(hand->localEulerZ(), 0);
}

TEST_F(Skeleton, LoopFlagOfTheCallDecides) {
    // The clip was built with Loop(), yet false wins: after 1.5 s it holds at its end, 1 s.
    skeleton->SetAnimation("1", false);
    Frames(12);
    EXPECT_FLOAT_EQ(arm->localEulerZ(), 0);
    EXPECT_FLOAT_EQ(skeleton->animationTime(), 1);
    // The reverse case: a clip built without Loop() wraps, and 1.25 s reads as 0.25, a quarter of
    // 90 degrees.
    skeleton->SetAnimation("3", true);
    Frames(10);  // 1.25 s
    EXPECT_FLOAT_EQ(hand->localEulerZ(), 22.5f);
}

TEST_F(Skeleton, SwitchingPutsThePreviousBonesBackAtRest) {
    skeleton->SetAnimation("2", false);
    Frames(4);
    EXPECT_FLOAT_EQ(head->localEulerZ(), -10);
    EXPECT_EQ(body->localPosition(), (Vector3{0, 0.25f, 0}));
    EXPECT_EQ(figure->transform()->localPosition(), (Vector3{1, 0, 0}));
    skeleton->SetAnimation("3", false);
    // The rest pose is back as soon as SetAnimation() returns, before any frame, and this includes
    // the figure's own transform, which "2" moved through its empty target.
    EXPECT_FLOAT_EQ(head->localEulerZ(), 0);
    EXPECT_EQ(body->localPosition(), (Vector3{}));
    EXPECT_EQ(figure->transform()->localPosition(), (Vector3{}));
    Frames(2);
    EXPECT_FLOAT_EQ(hand->localEulerZ(), 22.5f);
    skeleton->SetAnimation("3", false);  // the same name starts over
    Frames(1);
    // One frame from the start gives 11.25; playing on would have given 33.75.
    EXPECT_FLOAT_EQ(hand->localEulerZ(), 11.25f);
}

TEST_F(Skeleton, UnknownNameIsSaidOnceAndTheCurrentPlaysOn) {
    skeleton->SetAnimation("1", true);
    Frames(2);
    EXPECT_FALSE(skeleton->SetAnimation("4", true));
    EXPECT_EQ(skeleton->AnimationName(), "1");
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'Girl'"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'4'"));
    // Two more frames make 0.5 s in all, the peak of the wave, so the refused call left the clip's
    // time untouched.
    Frames(2);
    EXPECT_FLOAT_EQ(arm->localEulerZ(), 40) << "not restarted";

    // A skeleton with no animations or bones refuses the name as well, and must still get through
    // a frame with nothing to play.
    GameObject* other = world.CreateGameObject("Boy");
    auto* idle = other->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(idle->SetAnimation("1", true));
    EXPECT_EQ(idle->AnimationName(), "");
    Frames(1);
}

TEST_F(Skeleton, CopiesAnimateTheirOwnBones) {
    skeleton->SetAnimation("1", true);
    Frames(2);
    GameObject* copy = world.Instantiate(*figure);
    auto* copySkeleton = copy->GetComponent<SkeletonAnimation>();
    Transform* copyArm = copySkeleton->FindBone("arm");
    ASSERT_NE(copyArm, arm);
    EXPECT_EQ(copySkeleton->AnimationName(), "1");
    // The copy was taken with "1" at 0.25 s. Switching it puts its arm back at 10, while the
    // original's arm plays on to 40 and the original's hand stays still.
    copySkeleton->SetAnimation("3", false);
    Frames(2);
    EXPECT_FLOAT_EQ(arm->localEulerZ(), 40);
    EXPECT_FLOAT_EQ(copyArm->localEulerZ(), 10) << "back at rest in the copy";
    EXPECT_FLOAT_EQ(copySkeleton->FindBone("hand")->localEulerZ(), 22.5f);
    EXPECT_FLOAT_EQ(hand->localEulerZ(), 0);
}

}  // namespace
}  // namespace salon::testing::anim
