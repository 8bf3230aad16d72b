/*
 * Loads a salon level and checks how its parts react to one another: sleeping tools, wet hair, the
 * customer's face, the bird and the target card. Each fixture test gets a freshly loaded level,
 * changes it directly or through the pointer, then steps the world before reading the outcome. The
 * longest test walks one world from washing to styling to the tray, so its stages must stay in
 * that order. The last test needs no level and covers skipping ahead in a world without stages.
 */
#include <gtest/gtest.h>

#include "content/scenes/SalonScene.hpp"
#include "game/character/CharControl.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/level/Target.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/SkeletonAnimation.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

class LevelScene : public ::testing::Test {
protected:
    TestWorld tw;
    // Refers into the test world above, so it has to be declared after it.
    engine::World& w = tw.world();

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
    }
    // The path starts below the customer, as in "Eye/Lids". A path that leads nowhere gives null,
    // but the customer herself must exist.
    engine::SpriteRenderer* Picture(const char* path) {
        engine::Transform* t = w.Find("Customer")->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    // An empty name covers a missing object, a missing renderer and a renderer without a sprite
    // alike. The lids are therefore checked both ways, empty with open eyes and named with shut
    // ones.
    std::string SpriteOf(const char* path) {
        const engine::SpriteRenderer* r = Picture(path);
        return r && r->sprite ? r->sprite->name : "";
    }
};

// Each later tool waits asleep in its place until the step before it is over.
TEST_F(LevelScene, ASleepingToolGoesWhenTheStepBeforeItEnds) {
    struct Case {
        const char* ending;   // what goes when its step is done
        const char* sleeper;  // the picture of the tool that then comes
    } cases[] = {{"Voisen", "SleepDaugoi"}, {"Dirt", "SleepVoisen2"}};
    // Both rows run in the same world, so the first tool is already gone when the second row
    // starts.
    for (const Case& c : cases) {
        engine::GameObject* sleeper = w.Find(c.sleeper);
        ASSERT_NE(sleeper, nullptr) << c.sleeper << " waits from the start";
        engine::GameObject* ending = w.Find(c.ending);
        ASSERT_NE(ending, nullptr) << c.ending;
        w.Destroy(ending);
        tw.Step();
        // The sleeper is expected to be switched off, not destroyed: the pointer taken before the
        // step is still read here.
        EXPECT_FALSE(sleeper->activeSelf()) << c.sleeper << " stays after " << c.ending;
    }
    EXPECT_NE(w.Find("SleepDauxa"), nullptr) << "the conditioner waits until the second shower is done";
}

TEST_F(LevelScene, TheShowersTintDarkensEveryPieceUntilTheWashingGroupGoes) {
    auto* wet = w.Find("HairWet")->GetComponent<engine::SpriteRenderer>();
    // The shower's picture acts as a multiplier on the hair: a piece whose normal red is 0.8 must
    // show 0.4.
    wet->color = {0.5f, 0.5f, 0.5f, 1};
    tw.Step();
    for (std::string_view name : kPieceNames) {
        auto* piece = w.Find(name)->GetComponent<HairComponent>();
        const engine::Color shown = piece->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
        EXPECT_NEAR(shown.r, piece->NormalTint().r * 0.5f, 1e-5f) << name;
        EXPECT_NEAR(shown.b, piece->NormalTint().b * 0.5f, 1e-5f) << name;
    }
    w.Destroy(w.Find("GrGoidau"));
    tw.Step();
    auto* l1 = w.Find("L1")->GetComponent<HairComponent>();
    // Puts the lock back to its normal colour first; the step after it would darken the lock again
    // if the wet tint still applied.
    l1->SetColor_IsNormal();
    tw.Step();
    EXPECT_TRUE(engine::Color::Same(l1->gameObject()->GetComponent<engine::SpriteRenderer>()->color, l1->NormalTint()))
        << "with the washing over, the wet tint no longer reaches the hair";
}

TEST_F(LevelScene, TheFaceShutsItsEyesAndSmilesThroughItsLayers) {
    EXPECT_EQ(SpriteOf("Mouth"), "customer/mouth_sad") << "unwashed, she is not happy";
    EXPECT_EQ(SpriteOf("Eye/Whites"), "customer/eye_whites");
    EXPECT_EQ(SpriteOf("Eye/Lids"), "");

    auto* eyes = w.Find("Eye")->GetComponent<engine::Animator>();
    // The state number drives all the eye layers together: shut shows the lids and empties the
    // whites and pupils, open does the reverse.
    eyes->SetInteger("state", CharControl::kEyeShut);
    tw.StepSeconds(0.2);
    EXPECT_EQ(SpriteOf("Eye/Lids"), "customer/eyes_shut");
    for (const char* hidden : {"Eye/Whites", "Eye/PupilL", "Eye/PupilR"}) EXPECT_EQ(SpriteOf(hidden), "") << hidden;
    eyes->SetInteger("state", CharControl::kEyeOpen);
    tw.StepSeconds(0.2);
    EXPECT_EQ(SpriteOf("Eye/PupilL"), "customer/pupil");
    EXPECT_EQ(SpriteOf("Eye/Lids"), "");
    // Open eyes blink by themselves every few seconds, and open again.
    bool blinked = false;
    // At most 300 single steps, which is five seconds at sixty steps a second. Stepping one at a
    // time matters because a longer jump could pass over a short blink.
    for (int i = 0; i < 5 * 60 && !blinked; ++i) {
        tw.Step();
        // Counts as a blink only when the lids are shown and the pupil is gone in the same frame.
        blinked = SpriteOf("Eye/Lids") == "customer/eyes_shut" && SpriteOf("Eye/PupilL").empty();
    }
    EXPECT_TRUE(blinked);
    tw.StepSeconds(0.5);
    EXPECT_EQ(SpriteOf("Eye/PupilL"), "customer/pupil");

    w.Find("Customer")->GetComponent<CharControl>()->Smile();
    tw.StepSeconds(0.2);
    EXPECT_EQ(SpriteOf("Mouth"), "customer/mouth_laugh");
    // Comes on top of the 0.2 seconds already spent, so the laugh is over when the mouth is read.
    tw.StepSeconds(CharControl::kSmileSeconds);
    EXPECT_EQ(SpriteOf("Mouth"), "customer/mouth_smile") << "standing again, a smaller smile";
}

TEST_F(LevelScene, TheBirdIsSeenAndMovesAmongItsThreeAnimations) {
    engine::GameObject* pet = w.Find("Pet");
    ASSERT_NE(pet, nullptr);
    auto* figure = pet->GetComponent<engine::SkeletonAnimation>();
    for (const char* name : {"1", "2", "3"}) EXPECT_TRUE(figure->HasAnimation(name)) << name;
    EXPECT_FALSE(figure->AnimationName().empty());
    const engine::SpriteRenderer* body = figure->FindBone("Body")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(body && body->sprite);
    const engine::Vector3 at = body->transform()->position();
    EXPECT_TRUE(at.x > -3.6f && at.x < 3.6f && at.y > -6 && at.y < 6) << "on screen";
}

// With the target card zoomed up no tool can be taken; sent back to its corner, each can again.
TEST_F(LevelScene, WhileTheTargetCardIsUpNoToolCanBeDragged) {
    engine::GameObject* card = w.Find("Target");
    ASSERT_NE(card, nullptr);
    // Finds the first name anywhere in the world and each later one below the one before. A
    // missing link gives null; the cast there keeps both returns the same type, which the lambda's
    // deduced return type requires.
    auto under = [&](std::initializer_list<const char*> path) {
        engine::Transform* t = nullptr;
        for (const char* name : path) {
            t = t ? t->Find(name) : (w.Find(name) ? w.Find(name)->transform() : nullptr);
            if (!t) return static_cast<engine::GameObject*>(nullptr);
        }
        return t->gameObject();
    };
    auto flat = [](engine::GameObject* o) {
        const engine::Vector3 p = o->transform()->position();
        return engine::Vector2{p.x, p.y};
    };
    // The same tap sends the card up or back, depending on where it is. The wait outlasts the turn
    // by a tenth of a second, so the next press meets a card at rest.
    auto tapCard = [&] {
        tw.Press(flat(card));
        tw.Release();
        tw.StepSeconds(Target::kTurnSeconds + 0.1);
    };
    // Out and awake, as each is in its turn.
    auto wake = [&](std::vector<engine::GameObject*> tools) {
        for (engine::GameObject* tool : tools) tool->SetActive(true);
        tw.StepSeconds(0.6);
        for (engine::GameObject* tool : tools) tool->GetComponent<ActiveToPlay>()->Active();
        tw.Step();
    };
    // Whether a drag from the tool's place takes it along.
    auto drags = [&](engine::GameObject* tool) {
        const engine::Vector2 from = flat(tool);
        tw.Press(from);
        tw.DragTo(from + engine::Vector2{0.4f, 0.4f}, 6);
        // Read before the release, because a released tool goes home. A tool that follows the
        // finger is about 0.4 away on each axis, well over the 0.1 that counts as moved.
        const engine::Vector2 at = flat(tool);
        const bool moved = std::abs(at.x - from.x) > 0.1f || std::abs(at.y - from.y) > 0.1f;
        tw.Release();
        tw.StepSeconds(1.2);  // home again
        return moved;
    };
    // Tries each tool with the card up, then again with it away. The second half shows that the
    // card was what held the tools, not a drag that could never work.
    auto check = [&](const std::vector<engine::GameObject*>& tools) {
        tapCard();
        ASSERT_TRUE(Target::IsShow);
        for (engine::GameObject* tool : tools) EXPECT_FALSE(drags(tool)) << tool->name << " with the card up";
        // A drag's press that reached the card would have sent it back, and the refusals above
        // would prove nothing.
        EXPECT_TRUE(Target::IsShow) << "no press reached the card";
        tapCard();
        ASSERT_FALSE(Target::IsShow);
        for (engine::GameObject* tool : tools) EXPECT_TRUE(drags(tool)) << tool->name << " with the card away";
    };

    std::vector<engine::GameObject*> washing;
    for (const char* name : {"Voisen", "Daugoi", "Voisen2", "Dauxa"}) {
        washing.push_back(under({"GrGoidau", name}));
        ASSERT_NE(washing.back(), nullptr) << name;
    }
    wake(washing);
    check(washing);

    // Ends the washing stage, after which the styling tools are looked up under their own group.
    w.FindObjectOfType<ControlLamtoc>()->DoneGrGoidau();
    tw.Step();
    std::vector<engine::GameObject*> styling{under({"GrLamtoc", "GrDungcu", "Maysaytoc"}),
                                             under({"GrLamtoc", "GrDungcu", "Luoc"})};
    for (engine::GameObject* tool : styling) ASSERT_NE(tool, nullptr);
    // The comb waits asleep for the dryer: the card going up and back must not wake it.
    tw.StepSeconds(0.6);
    tapCard();
    tapCard();
    // Index 1 is the comb; it has not been woken yet, so it must stay put even with the card away.
    EXPECT_FALSE(drags(styling[1])) << "the comb before its turn";
    wake(styling);
    check(styling);

    ASSERT_TRUE(content::SkipToTheTray(w));
    engine::GameObject* clip = under({"GrLamtoc", "Canvas", "Kep"});
    ASSERT_NE(clip, nullptr);
    tw.StepSeconds(0.5);
    // The clip is tried without being woken first, unlike the washing and styling tools.
    check({clip});
}

TEST(LevelSceneSkip, AWorldWithoutStagesIsLeftAloneAndSaysSo) {
    TestWorld tw;
    // One plain object is enough to show that a refused skip removes nothing.
    tw.Build([](engine::World& w) { w.CreateGameObject("Lonely"); });
    EXPECT_FALSE(content::SkipToTheTray(tw.world()));
    EXPECT_TRUE(tw.log().Contains("nothing to skip"));
    EXPECT_NE(tw.world().Find("Lonely"), nullptr);
}

}  // namespace
}  // namespace salon::testing::scene
