/*
 * Drives a hair piece through its cut, grow, style, dye and highlight calls, then reads the
 * outcome from its fields, its sprite's name and tint, its active box and the log. MakeOne steps
 * the world once so that Start draws the first picture. The calls under test are then checked
 * without a further step, so a redraw put off to a later frame would fail. Tints are told apart by
 * the fixture's palettes: colour 2 is red 0.02 and its highlight green 0.02. The last test records
 * change notices instead of looking at the picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/hair/KeoCutEffControl.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

const std::string kRoot(kHairRoot);

class HairTest : public ::testing::Test {
protected:
    TestWorld tw{0.1};
    HairComponent* piece = nullptr;

    // The length is set inside Build, before the step that runs Start, so the first picture
    // already has it. Another call adds a new piece to the same world and points `piece` at it.
    void MakeOne(int length, bool backHair = false) {
        tw.Build([&](engine::World& w) {
            piece = MakePiece(w, "L2", 2, "BoxL2", {0, 0}, backHair);
            piece->DefaultSize = length;
        });
        tw.Step();  // Start draws the first picture
    }
    engine::Color Tint() const { return piece->gameObject()->GetComponent<engine::SpriteRenderer>()->color; }
    // Needs a piece made with backHair true, as MakePiece calls AddBackHair only then. Shown means
    // the renderer is enabled, not that the object is active.
    bool BackShown() const { return piece->BackHair->GetComponent<engine::SpriteRenderer>()->enabled(); }
};

TEST_F(HairTest, FirstPictureBoxAndBackHairFollowTheConfiguration) {
    MakeOne(3, true);
    // The one place the path scheme is spelled out: the art on disk is found by it.
    EXPECT_EQ(SpriteName(piece), "quorvantel/quorvantel/xuatfile/nhanvat/toc/3/V_2");
    // ActiveBox returns null for several active boxes as well as for none, so a non-null result
    // means exactly one.
    ASSERT_NE(ActiveBox(piece), nullptr);
    EXPECT_EQ(ActiveBox(piece)->name, "Box_V");
    EXPECT_TRUE(BackShown());
}

TEST_F(HairTest, CutShortensAndRedrawsAtOnce) {
    MakeOne(4, true);
    piece->SetColor_IsSelect();
    piece->Cattoc();
    EXPECT_EQ(piece->DefaultSize, 3);
    EXPECT_FALSE(piece->IsSelect);
    EXPECT_EQ(Tint(), piece->Color[2]);
    // The letter follows the length: D for 4, V for 3, N for 2. The 3 before it is the straight
    // style's folder, not the length.
    EXPECT_EQ(SpriteName(piece), kRoot + "3/V_2") << "shorter while the cut lock falls, not after";
    EXPECT_EQ(ActiveBox(piece)->name, "Box_V");
    EXPECT_TRUE(BackShown());
}

// Back hair shows from length 3 up, so one cut from 3 to 2 crosses the limit.
TEST_F(HairTest, CutFromThreeToTwoHidesTheBackHairAtOnce) {
    MakeOne(3, true);
    piece->SetColor_IsSelect();
    piece->Cattoc();
    EXPECT_FALSE(BackShown());
    EXPECT_EQ(SpriteName(piece), kRoot + "3/N_2");
}

// A cut at length 1 shortens nothing but still uses up the selection, which is why the second call
// finds the piece unselected.
TEST_F(HairTest, ShortestLengthStaysAndUnselectedPieceIsUntouched) {
    MakeOne(1);
    piece->SetColor_IsSelect();
    piece->Cattoc();
    EXPECT_EQ(piece->DefaultSize, 1);

    engine::Color before = Tint();
    piece->Cattoc();  // not selected any more
    EXPECT_EQ(piece->DefaultSize, 1);
    EXPECT_EQ(Tint(), before);
}

TEST_F(HairTest, GrowAtLongestChangesNothingNotEvenTheHighlight) {
    MakeOne(4);
    piece->SetColor_IsSelect();
    // Unlike a cut at the shortest length, a refused growth leaves the piece selected and
    // highlighted.
    piece->Moctoc();
    EXPECT_EQ(piece->DefaultSize, 4);
    EXPECT_TRUE(piece->IsSelect);
    EXPECT_EQ(Tint(), piece->ColorSelect[2]);
}

TEST_F(HairTest, GrowRedrawsAtOnceAndShowsBackHairFromThree) {
    MakeOne(2, true);
    EXPECT_FALSE(BackShown());
    piece->Moctoc();
    EXPECT_EQ(piece->DefaultSize, 3);
    EXPECT_EQ(SpriteName(piece), kRoot + "3/V_2");
    EXPECT_TRUE(BackShown());
}

// The method numbers are not the style numbers: Lamxoan2 writes 5 and Lamxoan3 writes 6. One piece
// runs through the cases in order, so it is selected anew each round, and straightening comes
// last, when style 4 gives it a curl to lose.
TEST_F(HairTest, StyleOperationsWriteTheirStyleAndKeepLengthAndSlot) {
    MakeOne(2);
    struct Case {
        std::function<void(HairComponent&)> op;
        int style;
    } cases[] = {{[](HairComponent& h) { h.Lamxoan1(); }, 1}, {[](HairComponent& h) { h.Lamxoan2(); }, 5},
                 {[](HairComponent& h) { h.Lamxoan3(); }, 6}, {[](HairComponent& h) { h.Lamxoan4(); }, 4},
                 {[](HairComponent& h) { h.Lamthangtoc(); }, 3}};
    for (const auto& c : cases) {
        piece->SetColor_IsSelect();
        c.op(*piece);
        EXPECT_EQ(piece->DefaultType, c.style);
        EXPECT_EQ(piece->DefaultSize, 2);
        EXPECT_FALSE(piece->IsSelect);
        EXPECT_EQ(SpriteName(piece), kRoot + std::to_string(c.style) + "/N_2");
    }
}

// With 15 colours, palette index p is stored as 14 - p, so 5 becomes 9. The refused indices expect
// 9 only because they follow that case and a refusal keeps the colour already there; reordering
// the cases changes what they should expect.
TEST_F(HairTest, DyeMirrorsThePaletteIndexAndRefusesIndicesOutsideIt) {
    MakeOne(4);
    struct Case {
        int palette;
        int expected;
    } cases[] = {{0, 14}, {14, 0}, {5, 9}, {-1, 9}, {15, 9}, {99, 9}};
    for (const auto& c : cases) {
        piece->SetColor(c.palette);
        EXPECT_EQ(piece->ColorValue, c.expected) << "palette " << c.palette;
        EXPECT_EQ(Tint(), piece->Color[static_cast<size_t>(c.expected)]);
    }
}

TEST_F(HairTest, ColourIndexOutsideTheListsKeepsTheTintAndSaysSo) {
    MakeOne(4);
    piece->SetColor_IsNormal();
    engine::Color before = Tint();
    // The lists end at index 14, so there is no highlight to find at 40 and the tint stays at the
    // normal red 0.02.
    piece->ColorValue = 40;
    piece->SetColor_IsSelect();
    EXPECT_EQ(Tint(), before);
    EXPECT_TRUE(tw.log().Contains("colour index 40"));
}

TEST_F(HairTest, LengthOutsideTheRangeKeepsTheLastNameAndNoBoxIsActive) {
    MakeOne(4);
    piece->DefaultSize = 7;
    piece->Lamxoan2();
    // Half of this name is new and half old: the style folder becomes 5, while length 7 has no
    // letter and the D of length 4 remains.
    EXPECT_EQ(SpriteName(piece), kRoot + "5/D_2");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(piece->transform()->GetChild(0)->GetChild(i)->gameObject()->activeSelf());
}

TEST_F(HairTest, MissingPictureLeavesNoSpriteAndNamesThePath) {
    MakeOne(3);
    piece->DefaultType = 98;  // a style folder that does not exist
    // Growing from 3 to 4 makes the piece redraw, which is when the path with folder 98 and letter
    // D is looked up.
    piece->Moctoc();
    EXPECT_EQ(SpriteName(piece), "");
    EXPECT_TRUE(tw.log().Contains("toc/98/D_2"));
}

// A cut effect that records what it was asked for.
TEST_F(HairTest, CutAsksForFallingHairOfTheLengthBeforeTheCut) {
    KeoCutEffControl* effect = nullptr;
    MakeOne(1);
    tw.Build([&](engine::World& w) { effect = w.CreateGameObject("Effect")->AddComponent<KeoCutEffControl>(); });
    piece->KeoCutEffControl = effect;
    piece->IsCreatCutEff = true;
    piece->SetColor_IsSelect();
    piece->Cattoc();  // no templates: asked, nothing to copy
    EXPECT_TRUE(tw.log().Contains("no falling-lock template"));
    EXPECT_EQ(effect->effectsStarted(), 0);
    // The effect gets the normal colour, although the piece was highlighted when the cut began.
    EXPECT_TRUE(engine::Color::Same(effect->ctmp, piece->Color[2]));
}

// Hears the piece's changes, in order.
class ChangeLog final : public engine::Cloneable<ChangeLog, HairChangeListener> {
public:
    std::vector<HairChange> heard;
    void HairChanged(HairComponent&, HairChange change) override { heard.push_back(change); }
};

// Pieces start straight (style 3) with colour 2, which settles the cases of no change: palette 12
// is stored as 14 - 12 = 2, and Lamthangtoc would write the 3 already there.
TEST_F(HairTest, EveryOperationThatChangesTheLookIsHeardOnceAndNoOtherIs) {
    using Op = std::function<void(HairComponent&)>;
    struct Case {
        const char* what;
        int length;
        Op op;
        std::optional<HairChange> heard;
    } cases[] = {
        {"cut", 4, [](HairComponent& h) { h.SetColor_IsSelect(); h.Cattoc(); }, HairChange::Cut},
        {"cut at the shortest", 1, [](HairComponent& h) { h.SetColor_IsSelect(); h.Cattoc(); }, std::nullopt},
        {"cut unselected", 4, [](HairComponent& h) { h.Cattoc(); }, std::nullopt},
        {"grow", 3, [](HairComponent& h) { h.Moctoc(); }, HairChange::Grow},
        {"grow at the longest", 4, [](HairComponent& h) { h.Moctoc(); }, std::nullopt},
        {"curl", 2, [](HairComponent& h) { h.Lamxoan2(); }, HairChange::Style},
        {"straighten straight hair", 2, [](HairComponent& h) { h.Lamthangtoc(); }, std::nullopt},
        {"dye", 2, [](HairComponent& h) { h.SetColor(0); }, HairChange::Colour},
        {"dye the colour it has", 2, [](HairComponent& h) { h.SetColor(12); }, std::nullopt},
        {"dye outside the palette", 2, [](HairComponent& h) { h.SetColor(40); }, std::nullopt},
        {"highlight", 2, [](HairComponent& h) { h.SetColor_IsSelect(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        MakeOne(c.length);
        ChangeLog* log = nullptr;
        tw.Build([&](engine::World& w) { log = w.CreateGameObject("Listener")->AddComponent<ChangeLog>(); });
        // Attached after MakeOne has drawn the first picture, so the list holds nothing from the
        // set-up. Comparing whole lists also catches a change heard twice.
        piece->changeListener_ = log;
        c.op(*piece);
        const std::vector<HairChange> expected = c.heard ? std::vector<HairChange>{*c.heard} : std::vector<HairChange>{};
        EXPECT_EQ(log->heard, expected) << c.what;
    }
}

}  // namespace
}  // namespace salon::testing::game
