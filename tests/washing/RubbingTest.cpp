/*
 * Tests how rubbing time becomes whole frames, and how those frames drive the two rubbing
 * behaviours of the washing. The frame counter is tested alone; the behaviours run in a stepped
 * world where the fixture holds a finger on an area for a given number of frames. Frames there
 * last RubFrames::kFrameSeconds, so one frame of holding is one step of alpha and the expected
 * values follow from counting. The groups that must fill start half a step off a whole count, so
 * rounding does not decide which frame completes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/character/CharControl.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/RubFrames.hpp"
#include "game/washing/ShowBubble.hpp"
#include "platform/anim/Animator.hpp"
#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

// Rubbing counts the time rubbed in frames of 1/60 s, whatever the frames it comes in.
TEST(RubFramesTest, TheTimeRubbedMakesTheFramesWhateverTheFrameRate) {
    for (double fps : {30.0, 60.0, 144.0, 1000.0}) {
        RubFrames rub;
        int frames = 0;
        // Adding 0.5 rounds to the nearest whole count: 60, 120, 288 and 2000 calls. The step is
        // narrowed to float, so the sum may be slightly off 2 s, yet the total has to be exactly
        // 120.
        for (int i = 0; i < static_cast<int>(fps * 2 + 0.5); ++i) frames += rub.Take(static_cast<float>(1.0 / fps));
        EXPECT_EQ(frames, 120) << fps << " frames a second for 2 s";
    }
    RubFrames rub;
    // One counter runs through all the calls below, so their order matters: 0.01 s is 0.6 of a
    // frame, the second call makes 1.2 and leaves 0.2, and 0.1 s adds 6 and leaves 0.2 again.
    EXPECT_EQ(rub.Take(0.01), 0);
    EXPECT_EQ(rub.Take(0.01), 1) << "the rest of one frame counts with the next";
    EXPECT_EQ(rub.Take(0.1), 6);
    for (double nothing : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(rub.Take(nothing), 0) << nothing;
    // The 0.2 left over plus 0.84 for 0.014 s makes 1.04. This also shows that the zero, negative,
    // NaN and infinite times did not disturb the rest.
    EXPECT_EQ(rub.Take(0.014), 1) << "the rest left before still counts";
}

// Foam two steps short of full on a lather area, dirt beside it, the hint and the next tool. The
// area starts switched off, as the shampoo bottle leaves it.
class ShowBubbleTest : public WashFixture {
protected:
    ShowBubbleTest() : WashFixture(RubFrames::kFrameSeconds) {}
    engine::GameObject* area = nullptr;
    BubbleManager* foam = nullptr;
    engine::Ref<engine::GameObject> dirt;
    engine::GameObject* help = nullptr;
    engine::GameObject* next = nullptr;
    engine::Ref<ShowBubble> lather;

    void SetUp() override {
        WashFixture::SetUp();
        area = Area("Lather", {0, 1}, 2.0f);
        // Two rubbed frames leave the foam half a step short and the third passes full; the tests
        // below count on this.
        foam = Bubbles("Foam", 2, 1.0f - 2.5f * BubbleManager::kShowStep);
        BubbleManager* d = Bubbles("Dirt", 2, 1.0f);
        dirt = d->gameObject();
        help = Hidden("Help");
        next = Hidden("Rinse");
        lather = area->AddComponent<ShowBubble>();
        lather->BubbleManagerShow = foam;
        lather->BubbleManagerClean = d;
        lather->Help = help;
        lather->NextItem = next;
        // Switched off before the first step, so no frame runs with it enabled until a test asks
        // for it.
        lather->SetEnabled(false);
        tw.Step();
    }
};

TEST_F(ShowBubbleTest, SwitchedOffItShowsNothingAndIgnoresRubbing) {
    Rub(area, 5);
    EXPECT_FALSE(help->activeSelf());
    EXPECT_NEAR(Alpha(foam, 0), 1.0f - 2.5f * BubbleManager::kShowStep, 1e-6f);
}

TEST_F(ShowBubbleTest, RubbingLathersUntilFullThenHandsOverAndGoes) {
    lather->SetEnabled(true);
    tw.Step();
    EXPECT_TRUE(help->activeSelf()) << "switched on, it shows where to rub";

    Rub(area, 2);
    EXPECT_FALSE(help->activeSelf());
    EXPECT_NEAR(Alpha(foam, 1), 1.0f - 0.5f * BubbleManager::kShowStep, 1e-6f);
    EXPECT_NEAR(Alpha(dirt->GetComponent<BubbleManager>(), 0), 1.0f - 2 * BubbleManager::kCleanStep, 1e-6f);
    EXPECT_FALSE(next->activeSelf());

    // The third step closes the last half step, and with it the dirt goes, the next tool shows and
    // the behaviour is dropped. The Ref members read false once their object is destroyed, which a
    // raw pointer could not tell.
    Rub(area, 1);
    EXPECT_FALSE(dirt) << "the dirt goes with full foam, however faded it was";
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(lather) << "the behaviour is removed";
    EXPECT_TRUE(area->activeSelf());
    Rub(area, 1);
    EXPECT_FALSE(help->activeSelf()) << "finished: a new touch no longer brings the hint";
}

TEST_F(ShowBubbleTest, EveryNewTouchBringsTheHintBackUntilDone) {
    lather->SetEnabled(true);
    tw.Step();
    Rub(area, 1);
    ASSERT_FALSE(help->activeSelf());
    tw.Press({3, -4});  // anywhere, not only on the area
    EXPECT_TRUE(help->activeSelf());
    tw.Release();
}

TEST_F(ShowBubbleTest, RubbingWhilePausedChangesNothing) {
    lather->SetEnabled(true);
    tw.Step();
    w().SetTimeScale(0);
    // With time running, five frames would be more than enough to finish. The hint still showing
    // at the end means none of them counted as rubbing.
    Rub(area, 5);
    EXPECT_NEAR(Alpha(foam, 0), 1.0f - 2.5f * BubbleManager::kShowStep, 1e-6f);
    EXPECT_TRUE(dirt);
    EXPECT_TRUE(help->activeSelf());
}

TEST_F(ShowBubbleTest, WithoutFoamItSaysSoOnceAndNeverHandsOver) {
    lather->BubbleManagerShow = nullptr;
    lather->SetEnabled(true);
    tw.Step();
    Rub(area, 5);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(dirt);
    EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, "lather area 'Lather': no foam group set").size(), 1u);
}

// The conditioner drop: lather one step short of full, what the first phase fades, the customer,
// the stage control over a washing and a styling group.
class CleanDauxaTest : public WashFixture {
protected:
    CleanDauxaTest() : WashFixture(RubFrames::kFrameSeconds) {}
    engine::GameObject* washing = nullptr;
    engine::GameObject* styling = nullptr;
    engine::GameObject* drop = nullptr;
    BubbleManager* lather = nullptr;
    BubbleManager* under = nullptr;
    engine::GameObject* effect = nullptr;
    engine::GameObject* help = nullptr;
    engine::GameObject* customer = nullptr;
    CleanDauxa* rubbing = nullptr;

    void SetUp() override {
        WashFixture::SetUp();
        washing = w().CreateGameObject("GrGoidau");
        styling = Hidden("GrLamtoc");
        auto* control = w().CreateGameObject("Control")->AddComponent<ControlLamtoc>();
        control->GrGoidau = washing;
        control->GrLamtoc = styling;
        drop = Area("Drop", {0, 1}, 2.0f, washing->transform());
        // Half a step short, so a single rubbed frame ends the first phase.
        lather = Bubbles("Lather", 1, 1.0f - 0.5f * BubbleManager::kShowStep, washing->transform());
        under = Bubbles("Shampoo", 1, 1.0f, washing->transform());
        effect = Hidden("Sparkles");
        help = Hidden("Help", washing->transform());
        customer = w().CreateGameObject("Customer");
        customer->AddComponent<engine::Animator>();
        auto* mood = customer->AddComponent<CharControl>();
        mood->Eye = w().CreateGameObject("Eyes");
        mood->Eye->AddComponent<engine::Animator>();
        rubbing = drop->AddComponent<CleanDauxa>();
        rubbing->BubbleManagerShow = lather;
        rubbing->BubbleManagerClean = under;
        rubbing->Help = help;
        rubbing->EffDone = effect;
        rubbing->Char = mood;
        rubbing->Control = control;
        tw.Step();
    }
};

TEST_F(CleanDauxaTest, RubsInUntilFullThenOffThenEndsTheWashingTwoSecondsLater) {
    Rub(drop, 1);
    EXPECT_TRUE(rubbing->DoneAction1_());
    EXPECT_NEAR(Alpha(under, 0), 1.0f - BubbleManager::kCleanStep, 1e-6f);

    // Second phase: from just over 1 down to 0.3 takes about 118 steps of 0.006.
    Rub(drop, 100);
    EXPECT_FALSE(rubbing->DoneAction2_());
    EXPECT_NEAR(Alpha(under, 0), 1.0f - BubbleManager::kCleanStep, 1e-6f) << "only the lather fades now";
    // The 100 frames leave the lather near 0.4, still above 0.3; 20 more cross it with a little to
    // spare. At the crossing alpha drops straight to 0.
    Rub(drop, 20);
    EXPECT_TRUE(rubbing->DoneAction2_());
    EXPECT_EQ(Alpha(lather, 0), 0.0f);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(customer->GetComponent<engine::Animator>()->GetInteger("state"), CharControl::kSmile);

    tw.StepSeconds(1.9);
    EXPECT_TRUE(washing->activeSelf());
    EXPECT_FALSE(styling->activeSelf());
    // Taken while the group is alive, because the raw pointer would dangle after the destruction
    // and could not be tested.
    engine::Ref<engine::GameObject> group = washing;
    // 1.9 s and then 0.15 s bracket the 2 s delay: nothing at 1.9, done by 2.05.
    tw.StepSeconds(0.15);
    EXPECT_FALSE(group) << "the washing group is destroyed, not hidden";
    EXPECT_TRUE(styling->activeSelf());
}

TEST_F(CleanDauxaTest, WithoutAStageControlTheEndIsSaid) {
    rubbing->Control = nullptr;
    Rub(drop, 1 + 118);
    ASSERT_TRUE(rubbing->DoneAction2_());
    tw.StepSeconds(2.1);
    EXPECT_TRUE(tw.log().Contains("conditioner 'Drop': no stage control set"));
    EXPECT_FALSE(styling->activeSelf());
}

TEST_F(CleanDauxaTest, PausedOrFinishedRubbingDoesNothing) {
    w().SetTimeScale(0);
    Rub(drop, 3);
    EXPECT_FALSE(rubbing->DoneAction1_());
    w().SetTimeScale(1);
    // 119 frames are needed, so 130 finish the work even though the three paused ones gave
    // nothing.
    Rub(drop, 130);
    ASSERT_TRUE(rubbing->DoneAction2_());
    tw.Step();
    Rub(drop, 1);
    EXPECT_FALSE(help->activeSelf()) << "the hint stays away once the work is done";
    EXPECT_EQ(Alpha(lather, 0), 0.0f);
}

}  // namespace
}  // namespace salon::testing::washing
