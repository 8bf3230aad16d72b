/*
 * Drives the pouring bottles Daugoi and Dauxa from the drag onto the head, through the drop
 * events, to the delayed waking of the next washing step. MakeBottle lays out the head, the
 * mirror, the bottle and the hidden drops; the test then hands the drops to its own bottle type
 * and steps the world before it touches anything. Drop events are sent by message or called
 * directly, so no test depends on the timing of a clip. Done starts a wait of about two seconds,
 * after which the lather or the rubbing is switched on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/washing/CleanDauxa.hpp"
#include "game/washing/Daugoi.hpp"
#include "game/washing/Dauxa.hpp"
#include "game/washing/ShowBubble.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

constexpr engine::Vector2 kHeadAt{0, 2};
constexpr engine::Vector2 kBottleRest{2, -3};

// A bottle at rest beside the head with its animator off, three drops waiting on the hair, and a
// mirror it may brush past. The pouring animation is played by sending its events by name.
class BottleTest : public WashFixture {
protected:
    engine::GameObject* head = nullptr;
    engine::GameObject* mirror = nullptr;
    // A Ref and not a plain pointer, because the conditioner bottle destroys itself and the tests
    // then check that this reads as empty.
    engine::Ref<engine::GameObject> bottle;
    std::vector<engine::Ref<engine::GameObject>> drops;

    // Call once per test: it appends to drops, so a second call would leave six. The drops are not
    // given to the bottle here, since each bottle type has its own field for them.
    template <class B>
    B* MakeBottle(const std::string& name) {
        head = Area("Head", kHeadAt, 2.0f);
        mirror = Area("Mirror", {-2.5f, -3}, 1.0f);
        bottle = Tool(name, kBottleRest);
        // Off from the start, so that finding it on later proves the touch on the head started the
        // pour.
        bottle->GetComponent<engine::Animator>()->SetEnabled(false);
        for (int i = 0; i < 3; ++i) drops.emplace_back(Hidden("Drop" + std::to_string(i)));
        B* b = bottle->AddComponent<B>();
        b->TargetHead = head->GetComponent<engine::Collider2D>();
        b->audioshow = Clip("bottle_show");
        b->audiotaobot = Clip("bottle_drop");
        return b;
    }
    engine::Animator* Anim() { return bottle->GetComponent<engine::Animator>(); }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& d : drops) out.push_back(d->activeSelf());
        return out;
    }
};

TEST_F(BottleTest, ShampooPoursOnTheHeadShowsEachDropThenWakesTheLather) {
    auto* shampoo = MakeBottle<Daugoi>("Shampoo");
    shampoo->Giotdaugoi = drops;
    engine::GameObject* area = Area("Lather", {0, 0});
    auto* lather = area->AddComponent<ShowBubble>();
    // The lather starts off, so the test can see the moment the bottle turns it on.
    lather->SetEnabled(false);
    shampoo->ShowBubbleActive = lather;
    tw.Step();
    EXPECT_EQ(Played("bottle_show"), 1);

    Carry(bottle.Get(), kHeadAt);
    tw.Step();
    EXPECT_FALSE(bottle->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(bottle->transform()->position(), (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(Anim()->enabled());
    EXPECT_EQ(Anim()->GetInteger("state"), Daugoi::kPourState);
    tw.Release();

    // Sent by name, as an animation event would be. Two events for three drops leave the third
    // hidden and the index at 2.
    bottle->SendMessage("ShowBotdaugoi");
    bottle->SendMessage("ShowBotdaugoi");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(shampoo->indexshow_(), 2);
    tw.Step();
    EXPECT_EQ(Played("bottle_drop"), 2);

    bottle->SendMessage("Done");
    // Read with no step after Done, so the return to the rest place has to happen inside that
    // call.
    engine::Vector3 rest = bottle->transform()->localPosition();
    EXPECT_EQ(rest, (engine::Vector3{kBottleRest.x, kBottleRest.y, 0}));
    // 1.95 s is just short of the wait and 2.05 s just past it, which pins the delay at about two
    // seconds.
    tw.StepSeconds(1.95);
    EXPECT_FALSE(lather->enabled());
    tw.StepSeconds(0.1);
    EXPECT_TRUE(lather->enabled());
    EXPECT_TRUE(bottle) << "the shampoo bottle stays";
}

TEST_F(BottleTest, TouchingAnythingButTheHeadDoesNothing) {
    auto* shampoo = MakeBottle<Daugoi>("Shampoo");
    shampoo->Giotdaugoi = drops;
    tw.Step();
    // This is where the mirror stands, so the bottle does touch something and still must not pour.
    Carry(bottle.Get(), {-2.5f, -3});
    tw.Step(3);
    EXPECT_TRUE(bottle->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(Anim()->enabled());
    EXPECT_NE(bottle->transform()->position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(BottleTest, MoreDropEventsThanDropsAreSaidAndSkipped) {
    auto* shampoo = MakeBottle<Daugoi>("Shampoo");
    shampoo->Giotdaugoi = drops;
    shampoo->audiotaobot = nullptr;
    tw.Step();
    // Events 0 to 2 show a drop each. The fourth finds the index already at 3, logs it and leaves
    // the index there.
    for (int i = 0; i < 4; ++i) shampoo->ShowBotdaugoi();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(shampoo->indexshow_(), 3);
    EXPECT_TRUE(tw.log().Contains("'Shampoo': asked for drop 3 of 3"));
    tw.Step();
    EXPECT_EQ(Played("bottle_drop"), 0) << "an empty clip stays silent";
}

TEST_F(BottleTest, ConditionerWakesTheRubbingOnItsSecondDropAndRemovesItself) {
    auto* conditioner = MakeBottle<Dauxa>("Conditioner");
    // The rubbing component sits on the second drop, which is where the conditioner looks for it.
    auto* rubbing = drops[1]->AddComponent<CleanDauxa>();
    rubbing->SetEnabled(false);
    conditioner->Giotdauxa = drops;
    tw.Step();

    Carry(bottle.Get(), kHeadAt);
    tw.Step();
    EXPECT_EQ(Anim()->GetInteger("state"), Dauxa::kPourState);
    tw.Release();
    conditioner->ShowBotdauxa();
    conditioner->ShowBotdauxa();
    conditioner->Done();
    tw.StepSeconds(1.95);
    EXPECT_FALSE(rubbing->enabled());
    tw.StepSeconds(0.1);
    EXPECT_TRUE(rubbing->enabled());
    EXPECT_FALSE(bottle);
    EXPECT_TRUE(drops[1]) << "the drops are not the bottle's";
}

TEST_F(BottleTest, ConditionerWithoutItsRubbingSaysSoAndStillGoes) {
    auto* conditioner = MakeBottle<Dauxa>("Conditioner");
    // A single drop means there is no second one to look at. The bottle must log that and still
    // remove itself after the wait.
    conditioner->Giotdauxa = {drops[0]};
    tw.Step();
    conditioner->Done();
    tw.StepSeconds(2.1);
    EXPECT_TRUE(tw.log().Contains("'Conditioner': its second drop has no CleanDauxa"));
    EXPECT_FALSE(bottle);
}

TEST_F(BottleTest, MutedBottleMakesNoSound) {
    // Muted before the bottle exists, so its show clip is covered as well as the drop clip.
    Mute();
    auto* shampoo = MakeBottle<Daugoi>("Shampoo");
    shampoo->Giotdaugoi = drops;
    tw.Step();
    shampoo->ShowBotdaugoi();
    tw.Step();
    EXPECT_TRUE(drops[0]->activeSelf());
    EXPECT_TRUE(tw.recorder().Of(Recorder::Kind::Clip).empty());
}

}  // namespace
}  // namespace salon::testing::washing
