/*
 * Tests what surrounds the single tools: the stage control that swaps the washing group for the
 * styling group, the effect maker that copies a template to a place, and the whole chain of
 * washing tools. The chain test builds the group once with each tool pointing at its successor,
 * then works through them in order and checks each hand-over before using the next. A tool that
 * fails to wake its successor therefore stops the test at that link, through an ASSERT.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/level/EffDoneAction.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/Daugoi.hpp"
#include "game/washing/Dauxa.hpp"
#include "game/washing/ShowBubble.hpp"
#include "game/washing/Voisen.hpp"
#include "game/washing/Voisen2.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

class StageTest : public WashFixture {};

TEST_F(StageTest, DoneGrGoidauDestroysTheWashingGroupAndShowsStyling) {
    engine::Ref<engine::GameObject> washing = w().CreateGameObject("GrGoidau");
    // A child of the group, to show that destroying the group takes what is below it too.
    engine::Ref<engine::GameObject> tool = w().CreateGameObject("Shower", washing->transform());
    engine::GameObject* styling = Hidden("GrLamtoc");
    auto* control = w().CreateGameObject("Control")->AddComponent<ControlLamtoc>();
    control->GrGoidau = washing.Get();
    control->GrLamtoc = styling;
    tw.Step();

    // Sent by name, so the method must stay reachable under this exact string. The result is read
    // after a step, once the destruction has taken effect.
    control->gameObject()->SendMessage("DoneGrGoidau");
    tw.Step();
    EXPECT_FALSE(washing);
    EXPECT_FALSE(tool);
    EXPECT_TRUE(styling->activeSelf());
}

TEST_F(StageTest, DoneGrGoidauWithoutGroupsSaysSo) {
    auto* control = w().CreateGameObject("Control")->AddComponent<ControlLamtoc>();
    tw.Step();
    // One call has to report both groups: the missing washing group must not end it before the
    // styling group is looked at.
    control->DoneGrGoidau();
    EXPECT_TRUE(tw.log().Contains("stage control 'Control': no washing group"));
    EXPECT_TRUE(tw.log().Contains("stage control 'Control': no styling group"));
}

class EffDoneActionTest : public WashFixture {
protected:
    EffDoneAction* fx = nullptr;
    engine::GameObject* place = nullptr;

    void SetUp() override {
        WashFixture::SetUp();
        fx = w().CreateGameObject("Effects")->AddComponent<EffDoneAction>();
        place = w().CreateGameObject("Place");
        place->transform()->SetLocalPosition({1, 2, 0});
        // The place is turned by 40 degrees and each template by 15, so an upright result of 0 can
        // have been copied from neither.
        place->transform()->SetLocalEulerZ(40);
        tw.Step();
    }
    // Adds a hidden template to the maker's list. It is hidden so that a copy found active shows
    // the maker switched it on.
    engine::GameObject* Template(const std::string& name) {
        engine::GameObject* t = Hidden(name);
        t->transform()->SetLocalEulerZ(15);
        fx->effs.emplace_back(t);
        return t;
    }
};

TEST_F(EffDoneActionTest, ASingleTemplateIsAlwaysTheOneMadeUprightAtThePlace) {
    engine::GameObject* stars = Template("Stars");
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* made = fx->CreatEff(place->transform());
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, stars);
        // The copy keeps the template's plain name, and the next test relies on that to tell which
        // template was used.
        EXPECT_EQ(made->name, "Stars");
        EXPECT_TRUE(made->activeSelf());
        EXPECT_EQ(made->transform()->position(), (engine::Vector3{1, 2, 0}));
        EXPECT_EQ(made->transform()->eulerZ(), 0.0f);
    }
    EXPECT_FALSE(stars->activeSelf()) << "the template stays as it was";
}

TEST_F(EffDoneActionTest, EveryTemplateGetsItsTurn) {
    Template("Stars");
    Template("Hearts");
    Template("Bubbles");
    std::set<std::string> made;
    // Sixty draws from three templates, with no order expected. If each draw were even and
    // independent, one name would be missing about 8 times in 100 billion runs.
    for (int i = 0; i < 60; ++i) made.insert(fx->CreatEff(place->transform())->name);
    EXPECT_EQ(made, (std::set<std::string>{"Stars", "Hearts", "Bubbles"}));
}

TEST_F(EffDoneActionTest, NothingToMakeOrNowhereIsSaid) {
    EXPECT_EQ(fx->CreatEff(place->transform()), nullptr);
    EXPECT_TRUE(tw.log().Contains("no effect templates"));
    // A template is added first, so the empty list can no longer be the reason for the null result
    // below.
    Template("Stars");
    EXPECT_EQ(fx->CreatEff(nullptr), nullptr);
    EXPECT_TRUE(tw.log().Contains("no place given"));
}

// The whole washing group wired as a level wires it: the first shower, the shampoo with its
// lather area, the rinse, the conditioner with its rubbing drop, and the stage control. Every tool
// but the first waits hidden; the bottles' pouring is driven through their animation events.
class WashingChainTest : public WashFixture {
protected:
    static constexpr engine::Vector2 kHead{0, 2};
    engine::GameObject* group = nullptr;
    engine::GameObject* styling = nullptr;
    engine::GameObject* hair = nullptr;
    engine::GameObject *shower = nullptr, *shampoo = nullptr, *latherArea = nullptr, *rinse = nullptr,
                       *conditioner = nullptr, *drop = nullptr;

    // The bottle's animator is off, so its pouring events come from the test alone and at a known
    // moment.
    engine::GameObject* Bottle(const std::string& name, engine::Transform* parent) {
        engine::GameObject* b = Tool(name, {2, -3}, parent);
        b->GetComponent<engine::Animator>()->SetEnabled(false);
        return b;
    }

    void SetUp() override {
        WashFixture::SetUp();
        group = w().CreateGameObject("GrGoidau");
        styling = Hidden("GrLamtoc");
        auto* control = w().CreateGameObject("Control")->AddComponent<ControlLamtoc>();
        control->GrGoidau = group;
        control->GrLamtoc = styling;
        engine::Transform* g = group->transform();

        // The hair is outside the washing group, since the tools only refer to its collider.
        hair = Area("Hair", kHead, 2.0f);
        shower = Tool("Voisen", {-2, -3}, g);
        shampoo = Bottle("Daugoi", g);
        shampoo->SetActive(false);
        // This area starts at y 3.5, above the hair's top edge at 3, so pressing it does not mean
        // pressing the hair.
        latherArea = Area("Lather", {0, 4}, 1.0f, g);
        rinse = Tool("Voisen2", {-2, -3}, g);
        rinse->SetActive(false);
        conditioner = Bottle("Dauxa", g);
        conditioner->SetActive(false);
        content::SceneBuilder b(w());
        // The pieces lie at x -0.5 and 0.5 on the head, and with a radius of 0.2 both reach into
        // the rinse's unit box. They shrink together, so the rinse needs no second position. Their
        // name is what makes them foam to it.
        BubbleManager* foam = content::MakeFadingGroup(b, {
            .name = "Foam",
            .parent = g,
            .childName = Voisen2::kFoamName,
            .pictures = {{"", {-0.5f, 2, 0}}, {"", {0.5f, 2, 0}}},
            .alpha = 0.99f,
            .colliderRadius = 0.2f,
        });
        BubbleManager* dirt = Bubbles("Dirt", 2, 1.0f, g);
        engine::GameObject* drop0 = Hidden("Giot0", g);
        drop = Area("Giot1", {0, -1}, 1.0f, g);
        drop->SetActive(false);
        BubbleManager* conditionerLather = Bubbles("Botdauxa", 1, 0.995f, g);

        auto* wet = shower->AddComponent<Voisen>();
        // Ten steps of 0.001 from white, which keeps the wetting short.
        wet->HairColorNew = {0.99f, 0.99f, 0.99f, 1};
        wet->Target = hair->GetComponent<engine::Collider2D>();
        wet->mydrap = shower->GetComponent<DrapItem>();
        wet->NextItem = shampoo;
        wet->audioshow = Clip("show_voisen");

        auto* lather = latherArea->AddComponent<ShowBubble>();
        // Off until the shampoo, which holds it as ShowBubbleActive, switches it on. Left on, the
        // assertion after the pouring would prove nothing.
        lather->SetEnabled(false);
        lather->BubbleManagerShow = foam;
        lather->BubbleManagerClean = dirt;
        lather->NextItem = rinse;

        auto* pour = shampoo->AddComponent<Daugoi>();
        pour->TargetHead = hair->GetComponent<engine::Collider2D>();
        pour->ShowBubbleActive = lather;
        pour->audioshow = Clip("show_daugoi");

        auto* wash = rinse->AddComponent<Voisen2>();
        wash->mydrap = rinse->GetComponent<DrapItem>();
        wash->NextItem = conditioner;
        wash->audioshow = Clip("show_voisen2");

        auto* rub = drop->AddComponent<CleanDauxa>();
        rub->SetEnabled(false);
        // Help, EffDone, Char and BubbleManagerClean are left unset, so the chain also shows that
        // this behaviour finishes without them.
        rub->BubbleManagerShow = conditionerLather;
        rub->Control = control;

        auto* pour2 = conditioner->AddComponent<Dauxa>();
        pour2->TargetHead = hair->GetComponent<engine::Collider2D>();
        // The order counts: two drop events are sent, and the second drop is the one that carries
        // the rubbing.
        pour2->Giotdauxa = {drop0, drop};
        pour2->audioshow = Clip("show_dauxa");
        tw.Step();
    }

    // Plays one whole pouring. The bottle is held over the head for a step so that the contact is
    // noticed before the release; then come one event for each of two drops, the closing event,
    // and a wait long enough for the hand-over.
    void PourOn(engine::GameObject* bottle, const char* dropEvent) {
        Carry(bottle, kHead);
        tw.Step();
        tw.Release();
        bottle->SendMessage(dropEvent);
        bottle->SendMessage(dropEvent);
        bottle->SendMessage("Done");
        tw.StepSeconds(2.1);
    }
};

TEST_F(WashingChainTest, EachToolHandsOverToTheNextInOrderThenStylingBegins) {
    Carry(shower, kHead);
    // Ten steps are needed, so 15 finish the wetting; the shampoo must still be hidden because the
    // hand-over waits.
    tw.Step(15);
    tw.Release();
    EXPECT_FALSE(shampoo->activeSelf());
    tw.StepSeconds(2.1);
    ASSERT_TRUE(shampoo->activeSelf()) << "shower -> shampoo";

    PourOn(shampoo, "ShowBotdaugoi");
    ASSERT_TRUE(latherArea->GetComponent<ShowBubble>()->enabled()) << "shampoo -> lather";
    EXPECT_FALSE(rinse->activeSelf());
    Rub(latherArea, 3);
    ASSERT_TRUE(rinse->activeSelf()) << "lather -> rinse";

    Carry(rinse, kHead);
    // Fourteen steps remove the foam, and the wait below outlasts the rinse's 3 s delay.
    tw.Step(16);
    tw.Release();
    tw.StepSeconds(3.1);
    ASSERT_TRUE(conditioner->activeSelf()) << "rinse -> conditioner";

    PourOn(conditioner, "ShowBotdauxa");
    ASSERT_TRUE(drop->activeSelf());
    ASSERT_TRUE(drop->GetComponent<CleanDauxa>()->enabled()) << "conditioner -> rubbing";
    EXPECT_FALSE(styling->activeSelf());
    // This world steps physics frames rather than rubbing frames, so the 119 need only be enough,
    // not exact.
    Rub(drop, 1 + 118);
    tw.StepSeconds(2.1);
    EXPECT_TRUE(styling->activeSelf()) << "rubbing -> styling";
    EXPECT_EQ(w().Find("GrGoidau"), nullptr);

    // One show clip per tool, in this order: a tool that appeared early, twice or not at all would
    // change the list.
    EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Clip, "show_"),
              (std::vector<std::string>{"show_voisen", "show_daugoi", "show_voisen2", "show_dauxa"}));
}

}  // namespace
}  // namespace salon::testing::washing
