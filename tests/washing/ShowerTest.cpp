/*
 * Tests the two shower heads by carrying them over trigger areas in a world that runs one physics
 * step per frame. The first lowers the hair colour towards a wet colour, the second shrinks pieces
 * of foam until none is left. Both then switch off their own collider, wait, show the next tool
 * and remove themselves. Because a step of contact is a step of work, the frame counts in the
 * tests follow from the step sizes 0.001 and 0.05.
 */
#include <gtest/gtest.h>

#include "game/washing/Voisen.hpp"
#include "game/washing/Voisen2.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

// The tool's unit box at rest spans y -3.5 to -2.5 and the hair's area 1 to 3, so nothing is
// wetted until a test carries the tool up.
constexpr engine::Vector2 kHairAt{0, 2};
constexpr engine::Vector2 kRest{0, -3};

// The first shower head at rest below the hair, its idle hint, the tool that comes next.
class VoisenTest : public WashFixture {
protected:
    engine::GameObject* hair = nullptr;
    engine::Ref<engine::GameObject> shower;
    engine::GameObject* next = nullptr;
    engine::GameObject* help = nullptr;
    engine::Ref<engine::GameObject> idleHint;
    Voisen* voisen = nullptr;

    // The colours are arguments because the table test builds a new set for each row. The fields
    // are wired before the step so that the first frame already finds them, the show clip
    // included.
    void Make(engine::Color hairColour, engine::Color wet) {
        hair = Area("Hair", kHairAt, 2.0f);
        hair->GetComponent<engine::SpriteRenderer>()->color = hairColour;
        shower = Tool("Shower", kRest);
        idleHint = w().CreateGameObject("Hand");
        shower->GetComponent<DrapItem>()->Help1 = idleHint.Get();
        next = Hidden("Shampoo");
        help = w().CreateGameObject("Help");
        voisen = shower->AddComponent<Voisen>();
        voisen->HairColorNew = wet;
        voisen->Target = hair->GetComponent<engine::Collider2D>();
        voisen->mydrap = shower->GetComponent<DrapItem>();
        voisen->NextItem = next;
        voisen->Help = help;
        voisen->audioshow = Clip("shower_show");
        tw.Step();
    }
    engine::Color HairColour() const { return hair->GetComponent<engine::SpriteRenderer>()->color; }
};

TEST_F(VoisenTest, WetsTheHairStepByStepThenGoesHomeAndHandsOver) {
    Make({1, 1, 1, 1}, {0.99f, 0.97f, 0.98f, 1});
    EXPECT_EQ(Played("shower_show"), 1);
    Carry(shower.Get(), kHairAt);
    tw.Step(5);
    EXPECT_FALSE(help->activeSelf());
    // The carry and five steps take off only a few thousandths, so green must lie between its
    // start and 0.97.
    engine::Color partway = HairColour();
    EXPECT_LT(partway.g, 1.0f);
    EXPECT_GT(partway.g, 0.97f);

    tw.Step(40);  // 30 steps of 0.001 reach the darkest channel
    EXPECT_TRUE(engine::Color::Same(HairColour(), voisen->HairColorNew));
    EXPECT_FALSE(shower->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(idleHint) << "StopMove(true) removes the idle hint";
    EXPECT_FALSE(next->activeSelf());

    tw.Release();  // the collider is off: the release changes nothing
    tw.StepSeconds(1.0);
    engine::Vector3 home = shower->transform()->localPosition();
    EXPECT_NEAR(home.x, kRest.x, 1e-3f);
    EXPECT_NEAR(home.y, kRest.y, 1e-3f);
    // The hand-over comes after the way home, so the resting place is checked first, while the
    // tool still exists.
    tw.StepSeconds(1.05);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(shower) << "the shower head is removed with the hand-over";
}

TEST_F(VoisenTest, IgnoresEveryColliderButItsTarget) {
    Make({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1});
    engine::GameObject* other = Area("Mirror", {3, 2}, 2.0f);
    // The mirror covers x 2 to 4 and the hair -1 to 1, and the path up passes clear of the hair,
    // so the mirror is the one area met.
    Carry(shower.Get(), {3, 2});
    tw.Step(20);
    EXPECT_EQ(HairColour(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(other->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
    EXPECT_TRUE(help->activeSelf());
}

struct WetCase {
    const char* what;
    engine::Color hair, wet;
    engine::Color afterOneStep;
    bool completes;
};

// Only r, g and b are wetted, so only they decide: a see-through hair finishes like any other.
TEST_F(VoisenTest, EachStepLowersTowardsTheWetColourWhateverTheAlpha) {
    // Row one drops 0.001 a call and is at 0.494 after six, far from 0.4. In row two 0.2 is below
    // its goal and jumps to 0.4 while the other channels arrive in one step. In row three 0.4005
    // would fall to 0.3995 and is held at 0.4.
    const WetCase cases[] = {
        {"lowers each channel", {0.5f, 0.6f, 0.7f, 1}, {0.4f, 0.4f, 0.4f, 1}, {0.499f, 0.599f, 0.699f, 1}, false},
        {"a darker channel is raised at once", {0.2f, 0.6f, 0.7f, 1}, {0.4f, 0.599f, 0.699f, 1},
         {0.4f, 0.599f, 0.699f, 1}, true},
        {"another alpha completes too", {0.4005f, 0.4f, 0.4f, 0.5f}, {0.4f, 0.4f, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 0.5f},
         true},
    };
    for (const WetCase& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.hair, c.wet);
        // Called directly rather than through physics, so the number of steps is exact; the tool
        // rests away from the hair and adds none.
        voisen->OnTriggerStay2D(*hair->GetComponent<engine::Collider2D>());
        engine::Color got = HairColour();
        EXPECT_NEAR(got.r, c.afterOneStep.r, 1e-6f);
        EXPECT_NEAR(got.g, c.afterOneStep.g, 1e-6f);
        EXPECT_NEAR(got.b, c.afterOneStep.b, 1e-6f);
        EXPECT_EQ(got.a, c.hair.a);
        for (int i = 0; i < 5; ++i) voisen->OnTriggerStay2D(*hair->GetComponent<engine::Collider2D>());
        // No frame runs after the calls, so a hand-over scheduled by the first of them is still
        // pending here.
        EXPECT_EQ(voisen->IsInvoking("Next"), c.completes);
    }
}

TEST_F(VoisenTest, PauseStopsTheWetting) {
    Make({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1});
    Carry(shower.Get(), kHairAt);
    w().SetTimeScale(0);
    // Read after the carry, which may already have wetted the hair a little, so the start colour
    // would be the wrong thing to compare with.
    engine::Color held = HairColour();
    tw.Step(20);
    EXPECT_EQ(HairColour(), held);
}

// The rinse: foam pieces named as the game finds them, the second shower head below.
class Voisen2Test : public WashFixture {
protected:
    engine::Ref<engine::GameObject> shower;
    engine::GameObject* next = nullptr;
    engine::GameObject* help = nullptr;
    Voisen2* rinse = nullptr;

    void SetUp() override {
        WashFixture::SetUp();
        shower = Tool("Rinse", kRest);
        next = Hidden("Conditioner");
        help = w().CreateGameObject("Help");
        rinse = shower->AddComponent<Voisen2>();
        rinse->mydrap = shower->GetComponent<DrapItem>();
        rinse->NextItem = next;
        rinse->Help = help;
        tw.Step();
    }
    engine::GameObject* Foam(engine::Vector2 at) { return Area(Voisen2::kFoamName, at, 0.5f); }
};

TEST_F(Voisen2Test, ShrinksTheFoamItTouchesAndRemovesItBelowAThird) {
    engine::Ref<engine::GameObject> foam = Foam(kHairAt);
    tw.Step();
    Carry(shower.Get(), kHairAt);
    // Contact first counts on the step after the carry, so exactly one shrink has happened here.
    tw.Step();
    EXPECT_TRUE(rinse->Check_());
    EXPECT_FALSE(help->activeSelf());
    engine::Vector3 s = foam->transform()->localScale();
    EXPECT_NEAR(s.x, 0.95f, 1e-6f);
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.z, 1.0f);
    // In single precision fourteen steps of 0.05 take 1 just below 0.3.
    tw.Step(12);
    // Thirteen shrinks so far leave about 0.35, still above the limit.
    ASSERT_TRUE(foam);
    tw.Step();
    EXPECT_FALSE(foam);
}

TEST_F(Voisen2Test, FinishesAfterTheLastFoamThenHandsOverThreeSecondsLater) {
    engine::Ref<engine::GameObject> near = Foam(kHairAt);
    engine::Ref<engine::GameObject> far = Foam({2.5f, 2});
    tw.Step();
    Carry(shower.Get(), kHairAt);
    // Fourteen steps remove a piece, so 20 clear the near one. The far one begins at x 2.25, out
    // of reach of a box that ends at 0.5.
    tw.Step(20);
    ASSERT_FALSE(near);
    EXPECT_TRUE(rinse->Check_()) << "foam is left elsewhere";
    EXPECT_TRUE(shower->GetComponent<engine::Collider2D>()->enabled());

    tw.DragTo({2.5f, 2}, 1);
    tw.Step(14);  // the last foam goes on this step, and the rinse is done in the same frame
    ASSERT_FALSE(far);
    EXPECT_FALSE(rinse->Check_());
    EXPECT_FALSE(shower->GetComponent<engine::Collider2D>()->enabled());
    // 2.9 s and then 0.15 s bracket the 3 s delay.
    tw.StepSeconds(2.9);
    EXPECT_FALSE(next->activeSelf());
    tw.StepSeconds(0.15);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(shower);
}

TEST_F(Voisen2Test, NeverFinishesWithoutTouchingFoamAndHiddenFoamCountsAsGone) {
    tw.StepSeconds(1.0);
    EXPECT_FALSE(rinse->IsInvoking("Next")) << "no foam touched yet";

    engine::GameObject* touched = Foam(kHairAt);
    engine::GameObject* hidden = Foam({2.5f, 2});
    tw.Step();
    Carry(shower.Get(), kHairAt);
    tw.Step(2);
    EXPECT_FALSE(rinse->IsInvoking("Next"));
    // Both pieces are switched off, not destroyed, so the rinse has to count active foam and not
    // mere existence. The earlier touch is what allows it to finish at all.
    touched->SetActive(false);
    hidden->SetActive(false);
    tw.Step();
    EXPECT_TRUE(rinse->IsInvoking("Next"));
}

}  // namespace
}  // namespace salon::testing::washing
