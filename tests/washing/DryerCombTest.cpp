/*
 * Plays the styling step from wet to combed hair. Maysaytoc adds up the time the dryer spends over
 * the hair boxes, then shows the tangled locks and wakes the comb; Luoc fades the locks it
 * touches, and when the last is gone it plays the done effect and, after a short wait, swaps the
 * GUI objects. SetUp wires both tools to the same locks, sound player and hair piece, so a combing
 * test first has to finish the drying, unless it wakes the comb by hand. Progress comes from
 * stepping the world while a tool is held in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/hair/HairComponent.hpp"
#include "game/level/EffDoneAction.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/styling/Luoc.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

constexpr engine::Vector2 kBoxL2{-1, 2};
constexpr engine::Vector2 kBoxR2{1, 2};
// Between the two boxes, where the dryer touches both and its time counts double.
constexpr engine::Vector2 kBothBoxes{0, 2};
// The mirror stands here, so a dryer held at this point is touching something, just not hair.
constexpr engine::Vector2 kOffHair{3, -1};

// The styling tools' parent with the dryer first and the comb second, two hair boxes side by side
// that overlap in the middle, a selected hair piece, two tangled locks waiting hidden over the
// boxes, the effect player and the done effect.
class DryerCombTest : public WashFixture {
protected:
    engine::GameObject* tools = nullptr;
    engine::Ref<engine::GameObject> dryer;
    engine::Ref<engine::GameObject> comb;
    Maysaytoc* drying = nullptr;
    Luoc* combing = nullptr;
    HairComponent* piece = nullptr;
    // Refs, because combing destroys the locks and the tests check for that by testing these for
    // empty.
    std::array<engine::Ref<engine::GameObject>, 2> locks;
    engine::GameObject* nextGui = nullptr;
    engine::Ref<engine::GameObject> currentGui;
    engine::Ref<engine::GameObject> l3Tangle;
    // The hidden model for the done effect. Copies made from it carry the same name, so tests tell
    // them apart by pointer.
    engine::GameObject* sparkle = nullptr;

    void SetUp() override {
        WashFixture::SetUp();
        Area("L2", kBoxL2, 1.4f)->tag = "BoxL2";
        Area("R2", kBoxR2, 1.4f)->tag = "BoxR2";
        Area("Mirror", kOffHair, 1.0f);

        engine::GameObject* hair = w().CreateGameObject("L3");
        w().CreateGameObject("Boxes", hair->transform());
        // The tangled part is the second child of the hair, after the boxes. It has to outlive the
        // combing itself and go at the handover.
        l3Tangle = w().CreateGameObject("Tangled", hair->transform());
        hair->AddComponent<engine::SpriteRenderer>();
        piece = hair->AddComponent<HairComponent>();
        // The plain and the selected colour differ clearly, so the sprite's tint shows whether the
        // highlight is on.
        piece->Color = {{0.2f, 0.1f, 0.0f, 1}};
        piece->ColorSelect = {{0.9f, 0.9f, 0.2f, 1}};

        auto* screen = w().CreateGameObject("BGScreen");
        screen->AddComponent<engine::AudioSource>();
        auto* effects = screen->AddComponent<SoundEffect>();
        effects->audio_DoneAction = {Clip("done_chime")};

        sparkle = Hidden("Sparkle");
        auto* fx = w().CreateGameObject("Effects")->AddComponent<EffDoneAction>();
        fx->effs = {sparkle};
        engine::GameObject* fxPlace = w().CreateGameObject("EffPlace");
        fxPlace->transform()->SetLocalPosition({0.5f, 3, 0});

        tools = w().CreateGameObject("Tools");
        dryer = Tool("Dryer", {-2, -3}, tools->transform());
        comb = Tool("Comb", {2, -3}, tools->transform(), false);  // asleep until the dryer is done
        auto* wake = comb->GetComponent<ActiveToPlay>();

        for (size_t i = 0; i < locks.size(); ++i) {
            locks[i] = Area(Luoc::kTangleName, i == 0 ? kBoxL2 : kBoxR2, 0.6f);
            // Hidden until the drying ends; the dryer is what shows them, through its Tocroi list
            // below.
            locks[i]->SetActive(false);
        }
        drying = dryer->AddComponent<Maysaytoc>();
        drying->Hair = {piece};
        drying->NextItem = wake;
        drying->Tocroi = {locks[0].Get(), locks[1].Get()};
        drying->SoundPlay = effects;

        nextGui = Hidden("NextGui");
        currentGui = w().CreateGameObject("CurrentGui");
        combing = comb->AddComponent<Luoc>();
        combing->NextGui = nextGui;
        combing->CurrentGui = currentGui.Get();
        combing->audioClean = Clip("comb_stroke");
        combing->SoundPlay = effects;
        combing->EffManager = fx;
        combing->EffTransform = fxPlace->transform();
        tw.Step();
        // Highlighted last, so that the end of the drying has a highlight to clear.
        piece->SetColor_IsSelect();
    }

    // Holds the dryer there for that many seconds of physics.
    void DryAt(engine::Vector2 at, double seconds) {
        // The dryer stays held afterwards, so a test can go on with DragTo or must call Release
        // before it takes another tool.
        Carry(dryer.Get(), at);
        tw.StepSeconds(seconds);
    }
    // Valid only while the lock exists; once combed away its Ref is empty.
    float LockAlpha(size_t i) { return locks[i]->GetComponent<engine::SpriteRenderer>()->color.a; }
    engine::Color PieceTint() { return piece->gameObject()->GetComponent<engine::SpriteRenderer>()->color; }
};

TEST_F(DryerCombTest, SixSecondsOverOneBoxDryShowTheTanglesAndWakeTheComb) {
    // 5.9 s is just under the six seconds needed, and the 0.15 s below brings it to 6.05 s.
    DryAt(kBoxL2, 5.9);
    EXPECT_FALSE(drying->done_());
    EXPECT_FALSE(locks[0]->activeSelf());
    tw.StepSeconds(0.15);
    EXPECT_TRUE(drying->done_());
    EXPECT_GE(drying->time_(), Maysaytoc::kDrySeconds);
    EXPECT_TRUE(locks[0]->activeSelf());
    EXPECT_TRUE(locks[1]->activeSelf());
    EXPECT_EQ(PieceTint(), piece->Color[0]) << "the highlight is cleared";
    // The finger has not let go at this point: finishing sends the dryer home and switches its
    // collider off by itself.
    EXPECT_EQ(dryer->transform()->localPosition(), (engine::Vector3{-2, -3, 0}));
    EXPECT_FALSE(dryer->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(comb->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(Played("done_chime"), 1);
}

TEST_F(DryerCombTest, OnlyTimeOverTheHairCountsAndTwoBoxesCountTwice) {
    // The count runs 0 s off the hair, 2 s over one box, still 2 s off it again, then 4 s after
    // one second over both boxes. Another 1.1 s over both adds 2.2 s, which makes about 6.2 s and
    // passes the limit.
    DryAt(kOffHair, 2.0);
    EXPECT_FLOAT_EQ(drying->time_(), 0.0f);
    tw.DragTo(kBoxR2, 1);
    tw.StepSeconds(2.0);
    const float overOne = drying->time_();
    EXPECT_NEAR(overOne, 2.0f, 0.05f);
    tw.DragTo(kOffHair, 1);
    tw.StepSeconds(2.0);
    EXPECT_NEAR(drying->time_(), overOne, 0.05f) << "leaving the hair keeps the count";

    tw.DragTo(kBothBoxes, 1);
    tw.StepSeconds(1.0);
    EXPECT_NEAR(drying->time_() - overOne, 2.0f, 0.1f) << "over two boxes one second counts two";
    tw.StepSeconds(1.1);
    EXPECT_TRUE(drying->done_());
}

TEST_F(DryerCombTest, PauseStopsTheDrying) {
    DryAt(kBoxL2, 1.0);
    const float before = drying->time_();
    w().SetTimeScale(0);
    // Longer than the whole drying takes, so any time leaking through the pause would show.
    tw.StepSeconds(10.0);
    EXPECT_EQ(drying->time_(), before);
    EXPECT_FALSE(drying->done_());
}

TEST_F(DryerCombTest, CombFadesEachLockAndFinishesOnceWhenTheLastGoes) {
    DryAt(kBoxL2, 6.1);
    tw.Release();
    tw.Step();
    ASSERT_TRUE(drying->done_());

    Carry(comb.Get(), kBoxL2);
    tw.Step();
    // One step gives one contact report, which takes an opaque lock down to 0.95.
    EXPECT_NEAR(LockAlpha(0), 0.95f, 1e-6f);
    EXPECT_TRUE(combing->Check_());
    // Fourteen reports remove a lock that started opaque.
    tw.Step(12);
    // The first report and these twelve make thirteen, so the lock must still be there. The next
    // step brings the fourteenth and removes it.
    ASSERT_TRUE(locks[0]);
    tw.Step();
    EXPECT_FALSE(locks[0]);
    EXPECT_TRUE(comb->GetComponent<engine::Collider2D>()->enabled()) << "a lock is left";

    tw.DragTo(kBoxR2, 1);
    tw.Step(14);  // the last lock goes on this step, and the comb is done in the same frame
    EXPECT_FALSE(locks[1]);
    EXPECT_FALSE(combing->Check_());
    EXPECT_FALSE(comb->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(comb->transform()->localPosition(), (engine::Vector3{2, -3, 0}));
    // One chime from the end of the drying and one from the end of the combing.
    EXPECT_EQ(Played("done_chime"), 2);
    EXPECT_GE(Played("comb_stroke"), 1);

    std::vector<engine::GameObject*> effects;
    for (auto& o : w().objects())
        if (o->name == "Sparkle" && o.get() != sparkle) effects.push_back(o.get());
    ASSERT_EQ(effects.size(), 1u) << "one done effect, made once";
    EXPECT_EQ(effects[0]->transform()->position(), (engine::Vector3{0.5f, 3, 0}));

    EXPECT_TRUE(l3Tangle);
    // 0.45 s and then 0.55 s bracket the wait of about half a second before the handover.
    tw.StepSeconds(0.45);
    EXPECT_FALSE(nextGui->activeSelf());
    // Highlighted again during the wait, so the plain tint checked below proves that the handover
    // clears it too.
    piece->SetColor_IsSelect();
    tw.StepSeconds(0.1);
    EXPECT_TRUE(nextGui->activeSelf());
    EXPECT_FALSE(currentGui);
    EXPECT_FALSE(l3Tangle) << "the long lock's tangled child goes with the combing";
    EXPECT_EQ(PieceTint(), piece->Color[0]);
    // With no locks left the comb must not finish a second time, so the chime count stays at two.
    tw.StepSeconds(1.0);
    EXPECT_EQ(Played("done_chime"), 2);
}

TEST_F(DryerCombTest, CombDoesNotFinishBeforeTouchingALock) {
    // No lock shown yet: nothing is tangled, and nothing was combed.
    comb->GetComponent<ActiveToPlay>()->Active();
    // The comb is held where a lock would be, but both are still hidden. Finding none must not be
    // taken for having combed them all, so no handover may be scheduled.
    Carry(comb.Get(), kBoxL2);
    tw.StepSeconds(1.0);
    EXPECT_FALSE(combing->IsInvoking("HandOver_"));
    EXPECT_TRUE(currentGui);
}

TEST_F(DryerCombTest, MutedCombIsSilent) {
    Mute();
    DryAt(kBoxL2, 6.1);
    tw.Release();
    Carry(comb.Get(), kBoxL2);
    tw.Step(5);
    // The lock did fade, so the silence checked next is not just a comb that missed the hair.
    EXPECT_LT(LockAlpha(0), 1.0f);
    EXPECT_EQ(Played("comb_stroke"), 0);
    EXPECT_EQ(Played("done_chime"), 0);
}

}  // namespace
}  // namespace salon::testing::washing
