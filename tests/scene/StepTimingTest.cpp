#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/run/ControlLamtoc.hpp"
#include "game/styling/Luoc.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/BubbleManager.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/ShowBubble.hpp"
#include "game/washing/Voisen.hpp"
#include "game/washing/Voisen2.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

// How long each step of the washing, drying and combing takes on the real level, held still, by
// the amounts its tools step: the dryer's six seconds, 0.001 of wet tint per physics step, 0.007
// of foam and 0.006 of dirt per rubbing frame of 1/60 s, 0.05 of a foam puff's size and of a
// tangle's alpha per physics step.
constexpr double kStep = 0.02;
constexpr double kRubFrame = 1.0 / 60.0;

class StepTiming : public ::testing::Test {
protected:
    std::unique_ptr<TestWorld> tw;
    engine::World& w() { return tw->world(); }

    void Open(double frameSeconds = 1.0 / 60.0) {
        tw.reset();  // one world's log capture at a time
        tw = std::make_unique<TestWorld>(frameSeconds);
        ASSERT_TRUE(tw->runtime().LoadScene("NV_Datrang1"));
        tw->Step();
    }
    // The washing over, the dryer out and still.
    void ToTheDryer() {
        w().FindObjectsOfType<ControlLamtoc>().front()->DoneGrGoidau();
        tw->StepSeconds(3);
    }
    // Picks the tool up where it rests and holds it still over `at`.
    void HoldOver(engine::GameObject* tool, engine::Vector2 at) {
        const engine::Vector3 p = tool->transform()->position();
        tw->Press({p.x, p.y});
        tw->DragTo(at, 3);
    }
    // Full foam removes the lather behaviour at the end of its frame.
    static bool Lathered(const engine::Ref<ShowBubble>& lather) { return !lather || lather->DoneAction_(); }
    // Seconds of game time until `done` holds, frame by frame; nullopt after `limit`.
    std::optional<double> SecondsUntil(const std::function<bool()>& done, double limit = 20) {
        const double start = w().time().time;
        while (!done()) {
            if (w().time().time - start > limit) return std::nullopt;
            tw->Step();
        }
        return w().time().time - start;
    }
    // How many steps of `by` take `from` to `to` or past it, in the tools' own float arithmetic.
    static int StepsDown(float from, float to, float by) {
        int n = 0;
        for (float v = from; v > to; v -= by) ++n;
        return n;
    }
    int HairAreasUnder(engine::Collider2D& area) {
        int n = 0;
        for (engine::Collider2D* c : area.Overlapping()) {
            const std::string& tag = c->gameObject()->tag;
            for (std::string_view t : Maysaytoc::kHairBoxTags) n += tag == t;
        }
        return n;
    }
};

// Each hair piece's area is one collider of many convex pieces: it counts once, however many of
// its pieces the dryer covers, so one piece takes the dryer's six seconds and two take three.
TEST_F(StepTiming, TheDryerTakesSixSecondsOverOnePieceAndThreeOverTwo) {
    for (int pieces : {1, 2}) {
        Open();
        ToTheDryer();
        Maysaytoc* dryer = w().FindObjectsOfType<Maysaytoc>().front();
        engine::GameObject* tool = dryer->gameObject();
        auto* area = tool->GetComponent<engine::Collider2D>();
        const engine::Vector3 home = tool->transform()->position();
        std::optional<engine::Vector2> spot;
        for (float y = -1.5f; y <= 4 && !spot; y += 0.25f)
            for (float x = -3; x <= 3 && !spot; x += 0.25f) {
                tool->transform()->SetPosition({x, y, home.z});
                if (HairAreasUnder(*area) != pieces) continue;
                bool compound = true;
                for (engine::Collider2D* c : area->Overlapping())
                    if (auto* outline = c->gameObject()->GetComponent<engine::PolygonCollider2D>())
                        compound = compound && outline->pieceCount() > 1;
                if (compound) spot = engine::Vector2{x, y};
            }
        tool->transform()->SetPosition(home);
        ASSERT_TRUE(spot) << "no place where the dryer covers " << pieces << " piece(s), each of several shapes";

        HoldOver(tool, *spot);
        ASSERT_EQ(HairAreasUnder(*area), pieces);
        const float before = dryer->time_();
        const auto took = SecondsUntil([&] { return dryer->done_(); });
        ASSERT_TRUE(took) << pieces << " piece(s): never dry";
        EXPECT_NEAR(*took, (6.0 - before) / pieces, kStep + tw->frameSeconds()) << pieces << " piece(s)";
    }
}

TEST_F(StepTiming, TheFirstShowerWetsTheHairByOneThousandthAPhysicsStep) {
    Open();
    tw->StepSeconds(4.5);  // past the helper's story
    Voisen* shower = w().FindObjectsOfType<Voisen>().front();
    engine::GameObject* hair = shower->Target->gameObject();
    auto* tint = hair->GetComponent<engine::SpriteRenderer>();
    const engine::Vector3 over = hair->transform()->position();
    HoldOver(shower->mydrap->gameObject(), {over.x, over.y});
    const engine::Color from = tint->color, to = shower->HairColorNew;
    const int steps = std::max({StepsDown(from.r, to.r, 0.001f), StepsDown(from.g, to.g, 0.001f),
                                StepsDown(from.b, to.b, 0.001f)});
    ASSERT_GT(steps, 50) << "the hair starts well short of wet";
    const auto took = SecondsUntil([&] { return engine::Color::Same(tint->color, to); });
    ASSERT_TRUE(took) << "never wet";
    EXPECT_NEAR(*took, steps * kStep, kStep + tw->frameSeconds());
}

// Rubbing counts the time the finger rubs, so the lather, the dirt and the conditioner take the
// same seconds at any frame rate.
TEST_F(StepTiming, RubbingTakesTheSameSecondsAtThirtySixtyAndAHundredFortyFourFramesASecond) {
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const double frame = 1.0 / fps;
        Open(frame);
        engine::Ref<ShowBubble> lather = w().FindObjectsOfType<ShowBubble>().front();
        lather->SetEnabled(true);
        tw->Step();
        auto* foam = lather->BubbleManagerShow.Get();
        engine::Ref<BubbleManager> dirt = lather->BubbleManagerClean;
        ASSERT_TRUE(foam && dirt);
        auto alpha = [](BubbleManager* group) {
            return group->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->color.a;
        };
        const float foamFrom = alpha(foam);
        const int foamFrames = StepsDown(-foamFrom, -1.0f, 0.007f);  // up by 0.007 until 1
        ASSERT_GT(foamFrames, 100);

        const engine::Vector3 over = lather->transform()->position();
        tw->Press({over.x, over.y});
        const double pressed = w().time().time;
        tw->StepSeconds(1.0);
        const int dirtFrames = static_cast<int>((w().time().time - pressed) / kRubFrame + 1e-3);
        EXPECT_NEAR(alpha(dirt.Get()), 1.0f - dirtFrames * 0.006f, 1e-4f) << dirtFrames << " frames of dirt lifted";
        ASSERT_TRUE(SecondsUntil([&] { return Lathered(lather); })) << "never lathered";
        const double foamed = w().time().time - pressed;
        EXPECT_GE(foamed, foamFrames * kRubFrame - 1e-6);
        EXPECT_LT(foamed, foamFrames * kRubFrame + frame + 1e-6);
        EXPECT_FALSE(dirt) << "the dirt goes with full foam";
        tw->Release();

        // The conditioner's rubbing, switched on as its bottle leaves it.
        engine::GameObject* drops = w().Find("Giotdauxa");
        ASSERT_TRUE(drops && drops->transform()->childCount() > 1);
        auto* conditioner = drops->transform()->GetChild(1)->gameObject()->GetComponent<CleanDauxa>();
        ASSERT_TRUE(conditioner);
        conditioner->gameObject()->SetActive(true);
        conditioner->SetEnabled(true);
        tw->Step();
        BubbleManager* cream = conditioner->BubbleManagerShow.Get();
        const float creamFrom = alpha(cream);
        const int inFrames = StepsDown(-creamFrom, -1.0f, 0.007f);
        float full = creamFrom;
        for (int i = 0; i < inFrames; ++i) full += 0.007f;
        const int offFrames = StepsDown(full, 0.3f, 0.006f);
        tw->Press({over.x, over.y});
        const auto rubbedIn = SecondsUntil([&] { return conditioner->DoneAction1_(); });
        ASSERT_TRUE(rubbedIn) << "never rubbed in";
        EXPECT_GE(*rubbedIn, inFrames * kRubFrame - 1e-6);
        EXPECT_LT(*rubbedIn, inFrames * kRubFrame + frame + 1e-6);
        const auto rubbedOff = SecondsUntil([&] { return conditioner->DoneAction2_(); });
        ASSERT_TRUE(rubbedOff) << "never rubbed off";
        EXPECT_NEAR(*rubbedIn + *rubbedOff, (inFrames + offFrames) * kRubFrame, frame + 1e-6);
        tw->Release();
    }
}

TEST_F(StepTiming, TheSecondShowerShrinksAPuffOfFoamAwayByOneTwentiethAPhysicsStep) {
    Open();
    engine::Ref<ShowBubble> lather = w().FindObjectsOfType<ShowBubble>().front();
    lather->SetEnabled(true);
    const engine::Vector3 over = lather->transform()->position();
    tw->Press({over.x, over.y});
    ASSERT_TRUE(SecondsUntil([&] { return Lathered(lather); }));
    tw->Release();
    tw->StepSeconds(1);
    Voisen2* rinse = w().FindObjectsOfType<Voisen2>().front();
    engine::Ref<engine::GameObject> puff = w().Find(Voisen2::kFoamName);
    ASSERT_TRUE(puff);
    const engine::Vector3 at = puff->transform()->position();
    const int steps = StepsDown(puff->transform()->localScale().x, 0.3f - 1e-7f, 0.05f);
    HoldOver(rinse->mydrap->gameObject(), {at.x, at.y});
    const float left = puff->transform()->localScale().x;
    ASSERT_GT(left, 0.5f) << "the rinse has only just reached it";
    const int remaining = StepsDown(left, 0.3f - 1e-7f, 0.05f);
    ASSERT_LE(remaining, steps);
    const auto took = SecondsUntil([&] { return !puff; });
    ASSERT_TRUE(took) << "the puff never goes";
    EXPECT_NEAR(*took, remaining * kStep, kStep + tw->frameSeconds());
}

TEST_F(StepTiming, TheCombFadesATangleAwayInFourteenPhysicsSteps) {
    Open();
    ToTheDryer();
    Maysaytoc* dryer = w().FindObjectsOfType<Maysaytoc>().front();
    HoldOver(dryer->gameObject(), {0.5f, 1});
    ASSERT_TRUE(SecondsUntil([&] { return dryer->done_(); }));
    tw->Release();
    tw->StepSeconds(1);
    Luoc* comb = w().FindObjectsOfType<Luoc>().front();
    engine::Ref<engine::GameObject> tangle = w().Find(Luoc::kTangleName);
    ASSERT_TRUE(tangle);
    auto* picture = tangle->GetComponent<engine::SpriteRenderer>();
    ASSERT_EQ(picture->color.a, 1.0f);
    const engine::Vector3 at = tangle->transform()->position();
    HoldOver(comb->gameObject(), {at.x, at.y});
    const int remaining = StepsDown(picture->color.a, 0.3f, 0.05f);
    ASSERT_GE(remaining, 10) << "the comb has only just reached it";
    const auto took = SecondsUntil([&] { return !tangle; });
    ASSERT_TRUE(took) << "the tangle never goes";
    EXPECT_NEAR(*took, remaining * kStep, kStep + tw->frameSeconds());
}

}  // namespace
}  // namespace salon::testing::scene
