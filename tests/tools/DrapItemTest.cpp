/*
 * Drives DrapItem with simulated presses, drags and releases, and checks the tool together with
 * its companions, its sound and the static lock IsEnableDrag. A normal drag runs from press to
 * following the finger, then release, a glide home of one second and a tool that can be pressed
 * again. StopMove cuts that path short, and the two SetPosDefault calls then bring the tool home
 * by hand. The lock is false while a tool is held and has to come back however the hold ends, or
 * no other tool could be picked up.
 */
#include <gtest/gtest.h>

#include "game/sound/Sound.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/tools/ToolFixture.hpp"

namespace salon::testing::tools {
namespace {

constexpr float kEps = 1e-4f;

void ExpectAt(const Tool& t, engine::Vector3 p) {
    EXPECT_NEAR(t.position().x, p.x, kEps);
    EXPECT_NEAR(t.position().y, p.y, kEps);
    EXPECT_NEAR(t.position().z, p.z, kEps);
}

class DrapItemTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    Tool tool;
    // The non-zero z matters: drags are given in two dimensions, and ExpectAt would notice a move
    // that resets the depth.
    static constexpr engine::Vector3 kRest{-1, -2, 0.5f};

    void SetUp() override {
        // The music object, without its start-up run (which would leave for the title scene).
        auto* bg = tw.world().CreateGameObject(Sound::kObjectName);
        auto* click = bg->AddComponent<engine::AudioSource>();
        click->clip = engine::AudioClip::Silent("touch_click", 0.2f);
        auto* music = bg->AddComponent<Sound>();
        music->audioTouch = click;
        music->SetEnabled(false);
        tool = MakeTool(tw.world(), "Shampoo", kRest);
    }
    int Clicks() { return tw.recorder().Count(Recorder::Kind::Clip, "touch_click"); }
    // Picks the tool up at its centre and takes it to `to`.
    void Carry(engine::Vector2 to) {
        tw.Step();
        // The press lands 0.1 off the centre on both axes, still inside the unit box. Callers then
        // expect the tool exactly at `to`, so the grab offset is not kept.
        tw.Press({kRest.x + 0.1f, kRest.y + 0.1f});
        tw.DragTo(to);
    }
    // Tool and child rise by the same amount, 5 to 25 and 6 to 26, which keeps the child drawn
    // just above the tool.
    bool Lifted() const {
        return tool.picture->sortingOrder == kOrder + kLift && tool.childPicture->sortingOrder == kOrder + 1 + kLift;
    }
    bool AtNormalOrder() const {
        return tool.picture->sortingOrder == kOrder && tool.childPicture->sortingOrder == kOrder + 1;
    }
};

TEST_F(DrapItemTest, HeldToolFollowsTheFingerThenGlidesHomeAndIsUsableAgain) {
    Carry({2, 1});
    EXPECT_TRUE(tool.drap->IsMoving_());
    EXPECT_FALSE(DrapItem::IsEnableDrag);
    ExpectAt(tool, {2, 1, kRest.z});
    EXPECT_FALSE(tool.help1->activeSelf());
    EXPECT_TRUE(tool.help2->activeSelf());
    EXPECT_FALSE(tool.shadow->activeSelf());
    EXPECT_TRUE(tool.effect->activeSelf());
    EXPECT_FALSE(tool.settings->activeSelf());
    EXPECT_EQ(tool.eyes->GetInteger("state"), 1);
    EXPECT_EQ(tool.picture->sprite, tool.down);
    EXPECT_TRUE(Lifted());
    EXPECT_EQ(Clicks(), 1);

    // The lock, eyes, second hint, effect and settings change back on release; they do not wait
    // for the glide.
    tw.Release();
    EXPECT_FALSE(tool.drap->IsMoving_());
    EXPECT_TRUE(DrapItem::IsEnableDrag);
    EXPECT_EQ(tool.eyes->GetInteger("state"), 0);
    EXPECT_FALSE(tool.help2->activeSelf());
    EXPECT_FALSE(tool.effect->activeSelf());
    EXPECT_TRUE(tool.settings->activeSelf());
    EXPECT_FALSE(tool.collider->enabled());

    // Half way home: cannot be grabbed, still shows the pressed picture and no idle hint.
    tw.StepSeconds(0.5);
    const engine::Vector3 mid = tool.position();
    EXPECT_LT(mid.x, 2.0f);
    EXPECT_GT(mid.x, kRest.x);
    tw.Press({mid.x, mid.y});
    EXPECT_FALSE(tool.drap->IsMoving_());
    tw.Release();
    EXPECT_EQ(tool.picture->sprite, tool.down);
    EXPECT_FALSE(tool.help1->activeSelf());

    // Together with the half second above this completes the glide. The collider, idle hint and
    // normal picture return only now.
    tw.StepSeconds(0.5);
    ExpectAt(tool, kRest);
    EXPECT_TRUE(tool.collider->enabled());
    EXPECT_TRUE(tool.help1->activeSelf());
    EXPECT_TRUE(tool.shadow->activeSelf());
    EXPECT_TRUE(AtNormalOrder());
    EXPECT_EQ(tool.picture->sprite, tool.up);

    // A second press succeeds only if both the collider and the lock have come back.
    tw.Press({kRest.x, kRest.y});
    EXPECT_TRUE(tool.drap->IsMoving_());
}

TEST(DrapItemAxes, EachDragTypeFollowsOnlyItsAxes) {
    struct Case {
        DrapItem::DragType type;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {DrapItem::DragType::Drag_X, {2, 0, 0.5f}},
        {DrapItem::DragType::Drag_Y, {0, 3, 0.5f}},
        {DrapItem::DragType::Drag_XY, {2, 3, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestWorld tw{1.0 / 50.0};
        Tool tool = MakeTool(tw.world(), "Comb", {0, 0, 0.5f});
        tool.drap->type = c.type;
        tw.Step();
        // A locked axis keeps the tool's own value, not the finger's: with Drag_X, y stays 0
        // although the press was at 0.2 and the drag ends at 3.
        tw.Press({0.3f, 0.2f});
        tw.DragTo({2, 3});
        ExpectAt(tool, c.expected);
        tw.Release();
    }
}

TEST(DrapItemPressArea, ASmallToolIsStillEasyToPressAndABigOneKeepsItsSize) {
    TestWorld tw{1.0 / 50.0};
    Tool small = MakeTool(tw.world(), "Clip", {0, 0, 0});
    small.collider->size = {0.3f, 0.2f};
    small.object->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Tool big = MakeTool(tw.world(), "Dryer", {3, 0, 0});
    big.collider->size = {2, 1.5f};
    tw.Step();
    // 96 px of the 720 x 1200 screen showing 12 units: 0.96 units, whatever the scale.
    EXPECT_NEAR(small.collider->size.x * 0.5f, 0.96f, 0.01f);
    // Collider size is in local units, so it is multiplied by the scale of 0.5: about 1.92 local
    // gives 0.96 in the world.
    EXPECT_NEAR(small.collider->size.y * 0.5f, 0.96f, 0.01f);
    EXPECT_EQ(big.collider->size, (engine::Vector2{2, 1.5f}));
    // Half of 0.96 is 0.48, so this point is just inside the enlarged area. The original box
    // reached only 0.3 * 0.5 / 2 = 0.075 from the centre in x.
    tw.Press({0.45f, -0.45f});
    EXPECT_TRUE(small.drap->IsMoving_());
    tw.Release();
}

TEST(DrapItemLock, OverlappingToolsGiveThePressToOneOnly) {
    TestWorld tw{1.0 / 50.0};
    Tool a = MakeTool(tw.world(), "Shampoo", {0, 0, 0});
    Tool b = MakeTool(tw.world(), "Conditioner", {0, 0, 0});
    tw.Step();
    tw.Press({0, 0});
    tw.DragTo({2, 2});
    // Which of the two wins is left open. Exactly one must move, and the names below follow
    // whichever it was.
    ASSERT_NE(a.drap->IsMoving_(), b.drap->IsMoving_());
    const Tool& held = a.drap->IsMoving_() ? a : b;
    const Tool& left = a.drap->IsMoving_() ? b : a;
    ExpectAt(held, {2, 2, 0});
    ExpectAt(left, {0, 0, 0});
    // The press effects belong to the tool that moves.
    EXPECT_EQ(held.picture->sprite, held.down);
    EXPECT_EQ(left.picture->sprite, left.up);
    EXPECT_TRUE(left.help1->activeSelf());
}

TEST_F(DrapItemTest, StopMoveLeavesTheToolWhereItIsAndIgnoresTheRelease) {
    // Set before start-up, so that the check below shows StopMove leaving a scale of exactly 1 and
    // not the 1.3 it found.
    tool.object->transform()->SetLocalScale({1.3f, 1.3f, 1});
    // A Ref turns false once its object is destroyed, so it can tell a hidden hint from a removed
    // one.
    engine::Ref<engine::GameObject> hint(tool.help1);
    Carry({2, 1});
    tool.drap->StopMove(false);
    EXPECT_TRUE(DrapItem::IsEnableDrag);
    EXPECT_FALSE(tool.drap->IsMoving_());
    EXPECT_FALSE(tool.collider->enabled());
    EXPECT_FALSE(tool.source->isPlaying());
    EXPECT_EQ(tool.eyes->GetInteger("state"), 0);
    EXPECT_FALSE(tool.help2->activeSelf());
    EXPECT_FALSE(tool.effect->activeSelf());
    EXPECT_TRUE(tool.settings->activeSelf());
    EXPECT_EQ(tool.object->transform()->localScale(), (engine::Vector3{1, 1, 1}));

    // The finger goes on moving and lets go after StopMove. The wait is longer than a glide, so a
    // return started by that release would show as a changed position.
    tw.DragTo({3, 3});
    tw.Release();
    tw.StepSeconds(1.5);
    ExpectAt(tool, {2, 1, kRest.z});
    EXPECT_FALSE(tool.collider->enabled());
    EXPECT_TRUE(Lifted());
    EXPECT_EQ(tool.picture->sprite, tool.down);
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(DrapItemTest, StopMoveCancelsThePendingReturnAndPictureAndCanRemoveTheHint) {
    Carry({2, 1});
    tw.Release();
    tw.StepSeconds(0.3);
    // Both delayed calls must be pending first; otherwise the checks after StopMove would also
    // pass if they had never been scheduled.
    ASSERT_TRUE(tool.drap->IsInvoking("FinishBack"));
    ASSERT_TRUE(tool.drap->IsInvoking("BackUpSprite"));

    engine::Ref<engine::GameObject> hint(tool.help1);
    tool.drap->StopMove(true);
    EXPECT_FALSE(tool.drap->IsInvoking("FinishBack"));
    EXPECT_FALSE(tool.drap->IsInvoking("BackUpSprite"));
    // Waits past the moment when both calls would have run. The collider, picture and sorting
    // order staying as they were shows that neither did, while the hint is gone because StopMove
    // was given true.
    tw.StepSeconds(1.5);
    EXPECT_FALSE(hint);
    EXPECT_FALSE(tool.collider->enabled());
    EXPECT_EQ(tool.picture->sprite, tool.down);
    EXPECT_TRUE(Lifted());
}

TEST_F(DrapItemTest, PuttingBackAtOnceOrGlidingEndsWithTheSettingsShownOrHidden) {
    Carry({2, 1});
    tool.drap->StopMove(false);
    // Everything is restored within the call, with no step between. The collider is the exception:
    // StopMove turned it off and this call leaves it off.
    tool.drap->SetPosDefault_NotMoveEff();
    ExpectAt(tool, kRest);
    EXPECT_TRUE(AtNormalOrder());
    EXPECT_TRUE(tool.shadow->activeSelf());
    EXPECT_TRUE(tool.settings->activeSelf());
    EXPECT_EQ(tool.picture->sprite, tool.up);
    EXPECT_FALSE(tool.collider->enabled());

    // The lock is static and therefore common to both worlds; the StopMove above has already freed
    // it for the press made here.
    TestWorld other{1.0 / 50.0};
    Tool glider = MakeTool(other.world(), "Comb", kRest);
    other.Step();
    other.Press({kRest.x, kRest.y});
    other.DragTo({2, 1});
    glider.drap->StopMove(false);
    // The picture changes back at once, but the shadow and sorting order wait for the glide to
    // end. Unlike the immediate version, this one finishes with the settings hidden.
    glider.drap->SetPosDefault_MoveEff();
    EXPECT_EQ(glider.picture->sprite, glider.up);
    other.StepSeconds(0.5);
    EXPECT_GT(glider.position().x, kRest.x + 0.1f);
    EXPECT_FALSE(glider.shadow->activeSelf());
    other.StepSeconds(0.55);
    ExpectAt(glider, kRest);
    EXPECT_EQ(glider.picture->sortingOrder, kOrder);
    EXPECT_TRUE(glider.shadow->activeSelf());
    EXPECT_FALSE(glider.settings->activeSelf());
    EXPECT_FALSE(glider.collider->enabled());
}

TEST_F(DrapItemTest, PickedUpDuringAGlideHomeItFollowsTheFingerNotTheGlide) {
    Carry({2, 1});
    tw.Release();
    tw.StepSeconds(1.1);
    // The first glide is over by now. Moving the tool away by hand gives the next glide a distance
    // to cover.
    tool.object->transform()->SetLocalPosition({2, 2, kRest.z});
    tool.drap->SetPosDefault_MoveEff();  // leaves the collider on
    tw.StepSeconds(0.2);
    // The glide has already carried the tool away from (2, 2), so the press must use its present
    // position.
    const engine::Vector3 p = tool.position();
    tw.Press({p.x, p.y});
    tw.DragTo({3, -3});
    // A glide still running would go on writing the position and pull the tool towards its rest,
    // away from the finger.
    ExpectAt(tool, {3, -3, kRest.z});
}

TEST_F(DrapItemTest, PauseIgnoresPressesAndFreezesTheGlide) {
    tw.Step();
    tw.world().SetTimeScale(0);
    // A press during a pause must not take the lock either, since that would block later presses.
    tw.Press({kRest.x, kRest.y});
    tw.DragTo({2, 1});
    EXPECT_FALSE(tool.drap->IsMoving_());
    EXPECT_TRUE(DrapItem::IsEnableDrag);
    ExpectAt(tool, kRest);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(tool.eyes->GetInteger("state"), 0);
    tw.Release();
    tw.world().SetTimeScale(1);

    tw.Press({kRest.x, kRest.y});
    tw.DragTo({2, 1});
    tw.Release();
    tw.StepSeconds(0.3);
    tw.world().SetTimeScale(0);
    const engine::Vector3 frozen = tool.position();
    // Two seconds is more than the 0.7 s left of the glide, so a glide that ignored the pause
    // would have finished.
    tw.StepSeconds(2);
    ExpectAt(tool, frozen);
    EXPECT_FALSE(tool.collider->enabled());
    tw.world().SetTimeScale(1);
    // Only unpaused time counts: 0.3 s before the pause and 0.75 s now make 1.05 s, just over the
    // full glide.
    tw.StepSeconds(0.75);
    ExpectAt(tool, kRest);
    EXPECT_TRUE(tool.collider->enabled());
}

TEST_F(DrapItemTest, AReleaseMissedDuringAPauseStillSendsTheToolHome) {
    Carry({2, 1});
    tw.world().SetTimeScale(0);
    tw.Release();
    tw.world().SetTimeScale(1);
    // The release took place at time scale zero, so the first step after the pause has to notice
    // that the pointer is no longer down.
    tw.Step();
    EXPECT_FALSE(tool.drap->IsMoving_());
    EXPECT_TRUE(DrapItem::IsEnableDrag);
    tw.StepSeconds(1.05);
    ExpectAt(tool, kRest);
}

TEST(DrapItemSound, TheDragSoundLoopsOnlyWhenSoundIsOn) {
    // A stored 0 means that sound is on and 1 that it is off.
    for (int isSound : {0, 1}) {
        SCOPED_TRACE(isSound);
        TestWorld tw{1.0 / 50.0};
        tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), isSound);
        Tool tool = MakeTool(tw.world(), "Shower", {0, 0, 0});
        tw.Step();
        tw.Press({0, 0});
        tw.Step();
        EXPECT_EQ(tool.source->isPlaying(), isSound == 0);
        EXPECT_EQ(tw.recorder().Contains(Recorder::Kind::Clip, "drag_loop"), isSound == 0);
        if (isSound == 0) {
            EXPECT_TRUE(tool.source->loop);
            EXPECT_EQ(tool.source->clip, tool.drap->audio_drap);
        }
        tw.Release();
        EXPECT_FALSE(tool.source->isPlaying());
    }
}

TEST_F(DrapItemTest, TurnsWhileHeldAndSnapsBackOnReleaseEvenMidTurn) {
    tool.drap->IsRotateDrap = true;
    tool.drap->RotateValue = {0, 0, 40};
    // A starting angle of 10 rather than 0 shows that release restores the recorded angle and does
    // not simply clear the rotation.
    tool.object->transform()->SetLocalEulerZ(10);
    Carry({1, 1});
    tw.StepSeconds(0.3);
    EXPECT_NEAR(tool.object->transform()->eulerZ(), 40, kEps);
    tw.Release();
    EXPECT_NEAR(tool.object->transform()->localEulerZ(), 10, kEps);

    tw.StepSeconds(1.1);
    tw.Press({kRest.x, kRest.y});
    // Three steps are 0.06 s, so the release comes while the turn is still under way.
    tw.Step(3);
    tw.Release();
    // Long enough for the turn to have reached 40 if the release had not stopped it.
    tw.StepSeconds(0.4);
    EXPECT_NEAR(tool.object->transform()->localEulerZ(), 10, kEps);
}

TEST_F(DrapItemTest, TheToolsOwnAnimatorRestsWhileHeldAndResumesItsActiveState) {
    engine::Animator* animator = tool.animator;
    tool.waker->StateAnimatorActive = 3;
    animator->SetInteger("state", 3);
    tool.drap->DisableAnimatorWhenDrap = true;
    // While held, the animator is off and its state is 0. Once the tool is home both come back,
    // with 3 matching the value set on the waker.
    Carry({1, 1});
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->GetInteger("state"), 0);
    tw.Release();
    tw.StepSeconds(1.05);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->GetInteger("state"), 3);
}

TEST(DrapItemLock, TheLockOutlivesASceneLoadAndAHeldToolThatGoesGivesItBack) {
    TestWorld tw{1.0 / 50.0};
    Tool held;
    // `held` is captured by reference and filled again at each load of this scene; its earlier
    // pointers must not be used after the scene is replaced.
    tw.world().scenes().Register("Wash", [&](engine::World& w) { held = MakeTool(w, "Shampoo", {0, 0, 0}); });
    tw.world().scenes().Register("Dry", [&](engine::World& w) { MakeTool(w, "Dryer", {0, 0, 0}); });
    tw.world().scenes().Load("Wash");
    tw.Step(2);
    tw.Press({0, 0});
    ASSERT_FALSE(DrapItem::IsEnableDrag);
    // The held tool disappears with its scene before the pointer is released, so its removal has
    // to free the lock.
    tw.world().scenes().Load("Dry");
    tw.Step(2);
    EXPECT_TRUE(DrapItem::IsEnableDrag);
    tw.Release();

    // Here the lock is taken by hand with no tool holding it. Loading a scene must leave it taken,
    // and the new tool must refuse the press.
    DrapItem::IsEnableDrag = false;
    tw.world().scenes().Load("Wash");
    tw.Step(2);
    EXPECT_FALSE(DrapItem::IsEnableDrag);
    tw.Press({0, 0});
    EXPECT_FALSE(held.drap->IsMoving_());
    tw.Release();

    DrapItem::IsEnableDrag = true;
    tw.Press({0, 0});
    ASSERT_TRUE(held.drap->IsMoving_());
    // Deactivation is another way for a hold to end without a release. The lock must be free
    // straight away, with no step between.
    held.object->SetActive(false);
    EXPECT_TRUE(DrapItem::IsEnableDrag);
}

}  // namespace
}  // namespace salon::testing::tools
