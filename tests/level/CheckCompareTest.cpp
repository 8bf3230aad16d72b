/*
 * Takes the result of a level from six hair pieces and a crown, and checks the score, the stars,
 * what is stored and where the result screen leads. The fixture registers a scene builder and
 * loads it; the builder fills the fixture's pointers, and a test changes the pieces or the target
 * through them before calling Check. Loading again builds new objects and reassigns those
 * pointers, so copies kept from before a load are stale. Static flags belong to no scene, so tests
 * that read them set them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/hair/HairComponent.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/level/Target.hpp"
#include "game/select/showgrcoymode.hpp"
#include "game/state/SaveUltil.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::level {
namespace {

using salon::testing::game::MakePiece;

// A level scene "NV_Datrang3" with six pieces (style 1, length 4, colour 2) and the result, asked
// for the same look unless a case changes the target; no crown worn.
class CheckCompareTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::World& w = tw.world();
    std::array<HairComponent*, 6> pieces{};
    CheckCompare* result = nullptr;
    engine::SpriteRenderer* crown = nullptr;
    engine::SpriteRenderer* stars = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 3> starPictures{std::make_shared<engine::Sprite>(),
                                                                std::make_shared<engine::Sprite>(),
                                                                std::make_shared<engine::Sprite>()};
    std::shared_ptr<engine::Sprite> gold = std::make_shared<engine::Sprite>();

    void SetUp() override {
        w.scenes().Register("NV_Datrang3", [this](engine::World& world) {
            for (size_t i = 0; i < 6; ++i) {
                pieces[i] = MakePiece(world, std::string(kPieceNames[i]), static_cast<int>(i) + 1, std::string(kPieceTags[i]));
                pieces[i]->DefaultType = 1;
            }
            engine::GameObject* screen = world.CreateGameObject("GrCapture");
            result = screen->AddComponent<CheckCompare>();
            for (HairComponent* p : pieces) {
                result->HairComponent.push_back(p);
                // The target takes the piece's own tint, and type 1 and length 4 match the piece
                // as well, so the untouched scene scores a full 6.
                result->OutputNeed.push_back({1, 4, p->NormalTint()});
            }
            result->MyOutput.resize(6);
            crown = world.CreateGameObject("Vuongmien")->AddComponent<engine::SpriteRenderer>();
            result->VuongmienOutput = crown;
            stars = world.CreateGameObject("Stars")->AddComponent<engine::SpriteRenderer>();
            result->renderStar = stars;
            for (size_t i = 0; i < 3; ++i) result->imgStar[i] = starPictures[i];
            result->NextLevelUnlock = "NV_Datrang4";
        });
        ASSERT_TRUE(w.scenes().LoadNow("NV_Datrang3"));
        tw.Step();
    }
    engine::PlayerPrefs& prefs() { return *w.Get<engine::PlayerPrefs>(); }
};

TEST_F(CheckCompareTest, StarsFollowTheScoreTable) {
    const struct {
        float total;
        int stars;
    } table[] = {{0, 1}, {1.998f, 1}, {2.0f, 1}, {2.001f, 2}, {3.996f, 2}, {5.666f, 2}, {5.999f, 2}, {6.0f, 3}, {7.0f, 3}};
    // The edges: up to and including 2 gives one star, above 2 and below 6 two, from 6 on three.
    // So 2.001 gets a second star and 5.999 still misses the third.
    for (const auto& row : table) EXPECT_EQ(CheckCompare::StarsFor(row.total), row.stars) << row.total;
}

// Each case changes the customer (or the target) from the perfect look before the result is taken.
TEST_F(CheckCompareTest, ScoresEachPieceAndTheCrown) {
    struct Case {
        const char* what;
        std::function<void()> change;
        float total;
        int stars;
    };
    // Type, length and colour are worth about a third each: one wrong length makes 5 + 0.666, only
    // the colours right 6 * 0.333 = 1.998. The crown adds 1 when it is asked for and worn, so 5 +
    // 0.666 + 1 = 6.666 earns three stars despite a wrong colour; a crown not asked for, or the
    // wrong one, leaves the sum alone.
    const std::vector<Case> cases = {
        {"six right pieces, no crown asked", [] {}, 6.0f, 3},
        {"five right and one too long", [&] { pieces[4]->DefaultSize = 3; }, 5.666f, 2},
        {"only the colours right",
         [&] {
             for (HairComponent* p : pieces) {
                 p->DefaultType = 5;
                 p->DefaultSize = 1;
             }
         },
         6 * 0.333f, 1},
        {"two of three right on every piece",
         [&] {
             for (HairComponent* p : pieces) p->DefaultSize = 2;
         },
         6 * 0.666f, 2},
        {"a crown worn that the target does not ask for", [&] { crown->sprite = gold; }, 6.0f, 3},
        {"five right and the crown asked for",
         [&] {
             pieces[0]->ColorValue = 7;
             result->VuongmienNeed = gold;
             crown->sprite = gold;
         },
         5 + 2 * 0.333f + 1, 3},
        {"the crown asked for, another one worn",
         [&] {
             result->VuongmienNeed = gold;
             crown->sprite = std::make_shared<engine::Sprite>();
         },
         6.0f, 3},
        {"nothing right", [&] {
             for (HairComponent* p : pieces) {
                 p->DefaultType = 5;
                 p->DefaultSize = 1;
                 p->ColorValue = 9;
             }
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the scene afresh, so no change to the objects leaks from case to case. The hooks
        // capture the fixture, not the objects, and so reach the new pieces, crown and result.
        SetUp();
        c.change();
        result->Check();
        EXPECT_NEAR(result->total(), c.total, 1e-4f);
        EXPECT_EQ(stars->sprite, starPictures[static_cast<size_t>(c.stars - 1)]);
        EXPECT_EQ(prefs().GetInt("NV_Datrang3Star"), c.stars);
        EXPECT_EQ(prefs().GetInt("NV_Datrang4"), 1);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(result->MyOutput[i].type, pieces[i]->DefaultType);
            EXPECT_EQ(result->MyOutput[i].size, pieces[i]->DefaultSize);
        }
    }
}

// The game's colour rule through the real scoring: a target tint a squared distance just under
// 1e-10 from the hair's counts as the same colour, one just over as another colour.
TEST_F(CheckCompareTest, ATintJustUnderTheColourRuleIsRightAndJustOverIsWrong) {
    struct Case {
        double squared;
        int channels;  // spread over the first this many of r, g, b, a
        float total;
        int stars;
    };
    const Case cases[] = {
        {0.5e-10, 1, 6.0f, 3}, {0.9e-10, 4, 6.0f, 3}, {2.0e-10, 1, 5.666f, 2}, {1.2e-10, 4, 5.666f, 2}, {1e-9, 3, 5.666f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.squared << " over " << c.channels << " channels");
        SetUp();
        // Fetched after SetUp, which replaces result and pieces; a reference taken before it would
        // point into the old scene.
        engine::Color& want = result->OutputNeed[2].Color;
        const engine::Color hair = pieces[2]->NormalTint();
        // Spreads the wanted squared distance evenly: 0.9e-10 over 4 channels gives d =
        // sqrt(2.25e-11), about 4.7e-6 each, and four squares of that add up to 0.9e-10 again.
        const float d = static_cast<float>(std::sqrt(c.squared / c.channels));
        float* channel[] = {&want.r, &want.g, &want.b, &want.a};
        // Towards the middle, so every channel stays inside 0..1.
        for (int i = 0; i < c.channels; ++i) *channel[i] += *channel[i] > 0.5f ? -d : d;
        const double dr = double{want.r} - hair.r, dg = double{want.g} - hair.g, db = double{want.b} - hair.b,
                     da = double{want.a} - hair.a;
        // Measured again from the stored floats, in double, because rounding to float shifts the
        // distance a little; the assertions below stop the test if a case fell on the wrong side
        // of 1e-10 or the change vanished.
        const double actual = dr * dr + dg * dg + db * db + da * da;
        ASSERT_EQ(actual < 1e-10, c.squared < 1e-10) << "the tint was made on the intended side: " << actual;
        ASSERT_GT(actual, 0.0);
        result->Check();
        EXPECT_NEAR(result->total(), c.total, 1e-4f);
        EXPECT_EQ(stars->sprite, starPictures[static_cast<size_t>(c.stars - 1)]);
    }
}

TEST_F(CheckCompareTest, APlayThatDoesWorseStoresTheLowerCount) {
    result->Check();
    EXPECT_EQ(prefs().GetInt("NV_Datrang3Star"), 3);
    SetUp();  // the level again: a fresh scene, a fresh score
    // Every length is wrong: 6 * 0.666 = 3.996, two stars, which replaces the stored 3.
    for (HairComponent* p : pieces) p->DefaultSize = 1;
    result->Check();
    EXPECT_EQ(prefs().GetInt("NV_Datrang3Star"), 2);
}

TEST_F(CheckCompareTest, BackToTheLevelListRemembersTheLevelAndRaisesBothFlags) {
    // These are static and keep what an earlier test left, so they are put opposite to the values
    // expected below.
    SaveUltil::ShowWhenBackMenusValue = SaveUltil::ShowWhenBackMenusValue_MoveTo = false;
    Target::IsShow = true;
    w.scenes().Register("SelectLevel", [](engine::World& world) { world.CreateGameObject("LevelList"); });
    result->LoadScreenSelect();
    tw.Step();
    EXPECT_EQ(w.scenes().activeName(), "SelectLevel");
    EXPECT_EQ(SaveUltil::LastSelectedScene, "NV_Datrang3");
    EXPECT_TRUE(SaveUltil::ShowWhenBackMenusValue);
    EXPECT_TRUE(SaveUltil::ShowWhenBackMenusValue_MoveTo);
    EXPECT_FALSE(Target::IsShow);
}

// Playing again stays in the level: the list, reached later from the title, opens closed.
TEST_F(CheckCompareTest, PlayAgainLoadsTheLevelAfreshAndTheListLaterOpensClosed) {
    result->Check();
    // Marks the old object by name: if the scene were kept, Find would still see it. The builder
    // reassigns result itself, so the total read below is the new screen's.
    result->gameObject()->name = "Played";
    Target::IsShow = true;
    result->PlayAgain();
    tw.Step();
    EXPECT_EQ(w.scenes().activeName(), "NV_Datrang3");
    EXPECT_EQ(w.Find("Played"), nullptr) << "built again";
    EXPECT_EQ(result->total(), 0);
    EXPECT_FALSE(Target::IsShow);

    engine::GameObject* list = nullptr;
    // The list starts active and the test never switches it off, so its being inactive after a
    // step is showgrcoymode's doing.
    w.scenes().Register("SelectLevel", [&](engine::World& world) {
        list = world.CreateGameObject("Levels");
        world.CreateGameObject("GrCoyMode")->AddComponent<showgrcoymode>()->gr = list;
    });
    ASSERT_TRUE(w.scenes().LoadNow("SelectLevel"));
    tw.Step();
    EXPECT_FALSE(list->activeSelf()) << "not a way back from a result";
}

TEST_F(CheckCompareTest, TheGlobalBackHidesWhileTheResultShows) {
    engine::GameObject* back = w.CreateGameObject("Back");
    result->BackGlobal = back;
    // The result is already showing when BackGlobal is set, so it goes off first; the next
    // activation is then the first to find Back and hide it.
    result->gameObject()->SetActive(false);
    EXPECT_TRUE(back->activeSelf());
    result->gameObject()->SetActive(true);
    EXPECT_FALSE(back->activeSelf());
    result->gameObject()->SetActive(false);
    EXPECT_TRUE(back->activeSelf());
}

}  // namespace
}  // namespace salon::testing::level
