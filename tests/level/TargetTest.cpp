/*
 * Drives a card that zooms from its corner to the middle of the view and back, using simulated
 * presses and stepped time. Each accepted press flips the static Target::IsShow, switches the tray
 * and the tagged item colliders at once, and turns the card's own collider off until one second of
 * movement has passed. A test must therefore step a full second between two presses that are both
 * meant to count.
 */
#include <gtest/gtest.h>

#include "game/level/Target.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::level {
namespace {

class TargetTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::GameObject* card = nullptr;
    engine::GameObject* tray = nullptr;
    engine::BoxCollider2D* item = nullptr;
    engine::BoxCollider2D* plain = nullptr;
    Target* target = nullptr;

    void SetUp() override {
        // The flag is static and outlives the world: a test that ends with the card shown would
        // otherwise hand true to the next one.
        Target::IsShow = false;
        tw.Build([&](engine::World& w) {
            tray = w.CreateGameObject("Tray");
            card = w.CreateGameObject("Card");
            card->transform()->SetLocalPosition(Target::kCornerAt);
            card->transform()->SetLocalScale(Target::kCornerScale);
            card->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
            target = card->AddComponent<Target>();
            target->Canvas = tray;
            auto* bow = w.CreateGameObject("Bow");
            bow->tag = Target::kItemTag;
            bow->transform()->SetLocalPosition({3, 0, 0});
            item = bow->AddComponent<engine::BoxCollider2D>();
            auto* chair = w.CreateGameObject("Chair");
            chair->transform()->SetLocalPosition({3, 2, 0});
            plain = chair->AddComponent<engine::BoxCollider2D>();
        });
        tw.Step();
    }

    // The press lands at a world point, not on an object, so the caller must pass the place where
    // the card is at that moment.
    void Tap(engine::Vector3 at) {
        tw.Press({at.x, at.y});
        tw.Release();
    }
    bool CardPressable() const { return card->GetComponent<engine::BoxCollider2D>()->enabled(); }
    // Turns are counted from the start and not wrapped: after the way back the angle must read 360
    // * 2 = 720, not 0. The z parts of position and scale are not compared.
    void ExpectAt(engine::Vector3 at, engine::Vector3 scale, float turns) {
        const engine::Transform* t = card->transform();
        EXPECT_NEAR(t->localPosition().x, at.x, 1e-4f);
        EXPECT_NEAR(t->localPosition().y, at.y, 1e-4f);
        EXPECT_NEAR(t->localScale().x, scale.x, 1e-4f);
        EXPECT_NEAR(t->localScale().y, scale.y, 1e-4f);
        EXPECT_NEAR(t->localEulerZ(), 360.0f * turns, 1e-3f);
    }
};

TEST_F(TargetTest, TwoPressesASecondApartZoomUpAndBack) {
    Tap(Target::kCornerAt);
    EXPECT_TRUE(Target::IsShow);
    EXPECT_FALSE(tray->activeSelf());
    EXPECT_FALSE(item->enabled());
    EXPECT_TRUE(plain->enabled());  // only items tagged so
    EXPECT_FALSE(CardPressable());
    tw.StepSeconds(1.0);
    ExpectAt(Target::kShownAt, Target::kShownScale, 1);
    EXPECT_TRUE(CardPressable());

    Tap(Target::kShownAt);
    EXPECT_FALSE(Target::IsShow);
    EXPECT_TRUE(tray->activeSelf());
    EXPECT_TRUE(item->enabled());
    EXPECT_FALSE(CardPressable());
    tw.StepSeconds(1.0);
    ExpectAt(Target::kCornerAt, Target::kCornerScale, 2);
    EXPECT_TRUE(CardPressable());
}

// Opened before the tray's turn (it waits hidden through the washing), the card must not bring
// the tray out when it goes back.
TEST_F(TargetTest, ATrayHiddenBeforeTheZoomStaysHiddenAfterIt) {
    tray->SetActive(false);
    Tap(Target::kCornerAt);
    // Without this full second the card's collider would still be off, and the second tap would
    // leave the card shown.
    tw.StepSeconds(1.0);
    Tap(Target::kShownAt);
    tw.StepSeconds(1.0);
    EXPECT_FALSE(Target::IsShow);
    EXPECT_FALSE(tray->activeSelf());
}

// An item that could not be touched before the zoom (a tool still asleep) stays so after it.
TEST_F(TargetTest, OnlyTheItemsTheZoomSwitchedOffComeBack) {
    auto* asleep = tw.world().CreateGameObject("Comb");
    asleep->tag = Target::kItemTag;
    auto* combArea = asleep->AddComponent<engine::BoxCollider2D>();
    // Switched off before the tap, so the zoom finds this tagged item already off and has nothing
    // to restore.
    combArea->SetEnabled(false);
    Tap(Target::kCornerAt);
    tw.StepSeconds(1.0);
    EXPECT_FALSE(item->enabled());
    Tap(Target::kShownAt);
    tw.StepSeconds(1.0);
    EXPECT_TRUE(item->enabled());
    EXPECT_FALSE(combArea->enabled());
}

TEST_F(TargetTest, APressDuringTheTurnDoesNothing) {
    Tap(Target::kCornerAt);
    tw.StepSeconds(0.5);
    const engine::Vector3 mid = card->transform()->localPosition();
    EXPECT_GT(mid.x, Target::kCornerAt.x);
    EXPECT_LT(mid.x, Target::kShownAt.x);
    // Aimed at the card's present place, so the press is ignored because of the turn and not
    // because it missed.
    Tap(mid);
    EXPECT_TRUE(Target::IsShow);
    // 0.5 + 0.5 completes the one second of the first press: the ignored one neither restarted nor
    // lengthened the turn.
    tw.StepSeconds(0.5);
    ExpectAt(Target::kShownAt, Target::kShownScale, 1);
    EXPECT_FALSE(tray->activeSelf());
}

TEST_F(TargetTest, APressWhilePausedDoesNothing) {
    // At time scale 0 a turn could not advance, so the press must change nothing, the card's
    // collider included.
    tw.world().SetTimeScale(0);
    Tap(Target::kCornerAt);
    EXPECT_FALSE(Target::IsShow);
    EXPECT_TRUE(tray->activeSelf());
    EXPECT_TRUE(item->enabled());
    EXPECT_TRUE(CardPressable());
}

TEST_F(TargetTest, WithoutATrayTheCardStillTurns) {
    // The tray is optional: a null Canvas leaves the zoom itself unchanged.
    target->Canvas = nullptr;
    Tap(Target::kCornerAt);
    EXPECT_TRUE(Target::IsShow);
    tw.StepSeconds(1.0);
    ExpectAt(Target::kShownAt, Target::kShownScale, 1);
}

}  // namespace
}  // namespace salon::testing::level
