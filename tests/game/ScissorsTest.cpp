/*
 * Plays through a haircut with the scissors: the probe lights hair pieces, letting go cuts them,
 * and a copied lock slides away while the snip sounds. The fixture builds the world, and a test
 * then calls BringOutScissorsAt, drags if it needs to, and releases. What follows is read from the
 * pieces' lengths, from the active flags of scissors, icon and tray, and from the effect's current
 * lock. The tray and icon come back at once if no lock falls, otherwise when the lock is gone, so
 * several tests step time by exact amounts.
 */
#include <gtest/gtest.h>

#include "content/prefabs/CutEffect.hpp"
#include "content/prefabs/HandTool.hpp"
#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/FallingLock.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "game/handtools/DragKeo.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

// Six pieces side by side, 1 unit apart on y = 2, built by the scenes' prefabs: the scissors with
// their probe, one cut effect whose lock templates (each with a rim) wait at x = -1 (left) and
// x = 1 (right), at y = -length, the icon and the tray.
class ScissorsTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    // Indexes 0 to 2 are the left pieces and 3 to 5 the right ones, at x = -2.5 + index. L1 is
    // index 0 and R1 is index 3; together they form the top pair.
    std::array<HairComponent*, 6> pieces{};
    engine::GameObject* scissors = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* tray = nullptr;
    KeoCutEffControl* effect = nullptr;

    // How far the lock picture falls inside its template, in units, apart from the template's own
    // sideways slide.
    static constexpr float kDrop = 0.6f;

    void SetUp() override {
        tw.Build([&](engine::World& w) {
            salon::content::SceneBuilder b(w);
            salon::content::CutEffectConfig fx;
            fx.snip = engine::AudioClip::Silent("snip", 0.3f);
            for (size_t side = 0; side < 2; ++side)
                for (int length = 1; length <= 4; ++length)
                    fx.locks[side][static_cast<size_t>(length - 1)] =
                        salon::content::FallingLockConfig{{side == 0 ? -1.0f : 1.0f, static_cast<float>(-length), 0}, {}, kDrop, "rim"};
            // The effect is built first because the pieces point to it. Its own Icon and Canvas
            // come from the tray, which does not exist yet, so they are filled in at the end.
            effect = salon::content::MakeCutEffect(b, fx);

            for (size_t i = 0; i < 6; ++i) {
                pieces[i] = MakePiece(w, std::string(kPieceNames[i]), static_cast<int>(i) + 1,
                                      std::string(kPieceTags[i]), {-2.5f + static_cast<float>(i), 2});
                pieces[i]->KeoCutEffControl = effect;
                // Index 3 is R1, which is cut together with L1. With its flag off, the pair starts
                // a single falling lock, from L1.
                pieces[i]->IsCreatCutEff = i != 3;
                pieces[i]->IsRightHair = i >= 3;
            }
            salon::content::ToolTrayConfig trayConfig;
            trayConfig.at = trayConfig.iconAt = {0, -5, 0};
            const salon::content::ToolTray t = salon::content::MakeToolTray(b, trayConfig);
            tray = t.canvas;
            icon = t.scissorsIcon;
            salon::content::HandToolConfig tool;
            tool.probeSize = 0.2f;
            tool.pieces = pieces;
            scissors = salon::content::MakeScissors(b, tool, t);
            effect->Icon = icon;
            effect->Canvas = tray;
        });
        tw.Step();
    }

    // What the flick of the icon does: the tray and icon go, the scissors come out under the finger.
    void BringOutScissorsAt(engine::Vector2 p) {
        icon->SetActive(false);
        tray->SetActive(false);
        // The finger goes down before the scissors become active, so that they have a touch to
        // follow from their first frame.
        tw.Press(p);
        scissors->SetActive(true);
        tw.Step(3);
    }
    std::vector<bool> Selected() const {
        std::vector<bool> s;
        for (auto* p : pieces) s.push_back(p->IsSelect);
        return s;
    }
};

TEST_F(ScissorsTest, ProbeHighlightsThePairThenOnePieceThenNothing) {
    BringOutScissorsAt({-2.5f, 2});  // L1's box
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, true, false, false}));
    tw.DragTo({2.5f, 2}, 20);  // across to R3
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false, false, true}));
    // A lit piece takes its colour from ColorSelect, not from Color, which tints the falling bits
    // in the pair test.
    EXPECT_EQ(pieces[5]->gameObject()->GetComponent<engine::SpriteRenderer>()->color, pieces[5]->ColorSelect[2]);
    tw.DragTo({2.5f, -3}, 5);  // off every box
    EXPECT_EQ(Selected(), std::vector<bool>(6, false));
}

TEST_F(ScissorsTest, ReleaseOverNoHairPutsTheScissorsBackAtOnce) {
    BringOutScissorsAt({0, -3});
    tw.Release();
    EXPECT_FALSE(scissors->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tray->activeSelf());
    for (auto* p : pieces) EXPECT_EQ(p->DefaultSize, 4);
}

TEST_F(ScissorsTest, ReleaseOverTheTopPairCutsBothAndTheLockFallsLeftWithSound) {
    BringOutScissorsAt({-2.5f, 2});
    tw.Release();
    EXPECT_EQ(pieces[0]->DefaultSize, 3);
    EXPECT_EQ(pieces[3]->DefaultSize, 3);
    EXPECT_EQ(pieces[1]->DefaultSize, 4);
    EXPECT_FALSE(scissors->activeSelf());
    EXPECT_FALSE(tray->activeSelf()) << "the tray waits for the falling lock";
    EXPECT_EQ(effect->effectsStarted(), 1) << "one effect for the pair";
    EXPECT_EQ(tw.playedClips(), std::vector<std::string>{"snip"});

    // Held as a Ref because the lock is destroyed during this test: the Ref then reads false,
    // where a raw pointer would dangle.
    engine::Ref<engine::GameObject> lock(effect->currentLock());
    ASSERT_TRUE(lock);
    // The slide covers 1.3 units a second, or 0.026 in one step of 0.02 s, so the tolerance leaves
    // room for one step already taken.
    EXPECT_NEAR(lock->transform()->position().x, -2.5f, 0.03f) << "starts under the blades";
    auto* bits = lock->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->startColor, pieces[0]->Color[2]);
    EXPECT_FLOAT_EQ(bits->transform()->localPosition().x, -0.5f);

    tw.StepSeconds(0.5);
    // Half a second of sliding: -2.5 - 1.3 * 0.5 = -3.15. The next wait brings the total to 1.05
    // s, just past the end of the slide.
    EXPECT_NEAR(lock->transform()->position().x, -3.15f, 0.03f) << "linear slide";
    tw.StepSeconds(0.55);
    EXPECT_FALSE(lock) << "destroyed at the end of the slide";
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tray->activeSelf());
    EXPECT_FALSE(effect->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(ScissorsTest, MutedGameCutsSilently) {
    // Despite the key's name, the value 1 means that sound is off.
    tw.world().Get<engine::PlayerPrefs>()->SetInt("IsSound", 1);
    BringOutScissorsAt({-1.5f, 2});  // L2
    tw.Release();
    EXPECT_EQ(pieces[1]->DefaultSize, 3);
    EXPECT_TRUE(tw.playedClips().empty());
}

// With the flag off on all pieces there is no lock whose end could bring the tray back, so the
// release itself must do it. The cut still counts: 4 becomes 3.
TEST_F(ScissorsTest, CutThatStartsNoFallingHairStillBringsTheTrayBack) {
    for (auto* p : pieces) p->IsCreatCutEff = false;
    BringOutScissorsAt({1.5f, 2});  // R2
    tw.Release();
    EXPECT_EQ(pieces[4]->DefaultSize, 3);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tray->activeSelf());
}

// At time scale 0 the release is ignored: the scissors stay out and the piece keeps its length of
// 4.
TEST_F(ScissorsTest, NothingFollowsOrCutsWhilePaused) {
    BringOutScissorsAt({-1.5f, 2});
    tw.world().SetTimeScale(0);
    tw.Release();
    EXPECT_TRUE(scissors->activeSelf());
    EXPECT_EQ(pieces[1]->DefaultSize, 4);
    tw.world().SetTimeScale(1);
}

// The lock picture inside a copied template.
engine::SpriteRenderer* LockPicture(engine::GameObject* copy) {
    // The search goes through FallingLock because the copy also holds the rim's renderer, which
    // must not be taken for the lock picture.
    auto* fall = copy->GetComponentInChildren<FallingLock>();
    return fall ? fall->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

TEST_F(ScissorsTest, EachLengthCutDropsTheLockOfThatLengthFromTheBladesInThePiecesColour) {
    struct Case {
        // slot counts from 1, and length is the piece's length before the cut.
        int slot, length;
        const char* lockTemplate;  // which template the copy must come from
    } cases[] = {{2, 4, "Lock_L_D"}, {2, 3, "Lock_L_V"}, {2, 2, "Lock_L_N"}, {2, 1, "Lock_L_N"},  // 1 stays 1: size 2
                 {5, 4, "Lock_R_D"}, {6, 3, "Lock_R_V"}, {3, 2, "Lock_L_N"}};
    for (const auto& c : cases) {
        // Each case starts from newly built objects, so no cut or tint carries over. The piece
        // must be fetched after this call, which replaces the pointers.
        SetUp();
        HairComponent* piece = pieces[static_cast<size_t>(c.slot - 1)];
        piece->DefaultSize = c.length;
        piece->SetColor(7);  // colour index 7: a tint no other piece has
        // Slot 2 gives x = -1.5, the centre of L2. The height is 2.1 and not the pieces' 2, so the
        // check on y below can tell the blades' position from the piece's.
        const engine::Vector2 blades{-3.5f + static_cast<float>(c.slot), 2.1f};
        BringOutScissorsAt(blades);
        tw.Release();
        engine::GameObject* copy = effect->currentLock();
        ASSERT_NE(copy, nullptr) << "slot " << c.slot << " length " << c.length;
        EXPECT_EQ(copy->name, c.lockTemplate) << "slot " << c.slot << " length " << c.length;
        // The fixture's locks have no picture: no height to hang below the blades.
        EXPECT_NEAR(copy->transform()->position().x, blades.x, 0.03f);
        EXPECT_NEAR(copy->transform()->position().y, blades.y, 0.03f);
        auto* picture = LockPicture(copy);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(engine::Color::Same(picture->color, piece->Color[7])) << "the lock takes the piece's tint";
        auto* rim = copy->transform()->Find("Lock")->Find("Rim");
        ASSERT_NE(rim, nullptr);
        EXPECT_TRUE(engine::Color::Same(rim->gameObject()->GetComponent<engine::SpriteRenderer>()->color,
                                        engine::Color::White()))
            << "the rim keeps its own colours to set the lock off";
    }
}

TEST_F(ScissorsTest, TheLockStaysOpaqueAtFirstThenFallsAndFadesInsideTheSlidingTemplate) {
    BringOutScissorsAt({-1.5f, 2});  // L2, length 4
    tw.Release();
    engine::Ref<engine::GameObject> copy(effect->currentLock());
    ASSERT_TRUE(copy);
    auto* picture = LockPicture(copy.Get());
    ASSERT_NE(picture, nullptr);
    // A copy of the colour, since the picture's own one changes as it fades.
    const engine::Color tint = picture->color;
    auto* rim = copy->transform()->Find("Lock")->Find("Rim")->gameObject()->GetComponent<engine::SpriteRenderer>();
    float lastY = picture->transform()->localPosition().y, lastAlpha = picture->color.a;
    float lastStep = 0;
    for (int i = 0; i < 4; ++i) {
        // Four waits of 0.2 s end at 0.8 s, before the lock is destroyed, so the raw picture and
        // rim pointers stay valid throughout the loop.
        tw.StepSeconds(0.2);
        const float y = picture->transform()->localPosition().y, alpha = picture->color.a;
        EXPECT_LT(y, lastY) << "falls on every step";
        EXPECT_GT(lastY - y, lastStep) << "faster and faster";
        if (i == 0) {
            EXPECT_EQ(alpha, 1.0f) << "fully opaque while it leaves the cut";
        } else {
            EXPECT_LT(alpha, lastAlpha) << "then fades";
        }
        EXPECT_GT(alpha, 0.0f);
        EXPECT_EQ(rim->color.a, alpha) << "the rim fades with it";
        lastStep = lastY - y;
        lastY = y;
        lastAlpha = alpha;
    }
    // The fall grows with the square of time: 0.6 * 0.8 * 0.8 = 0.384 units down after 0.8 s. The
    // slide is linear, so below x is -1.5 - 1.04 = -2.54.
    EXPECT_NEAR(lastY, -kDrop * 0.8f * 0.8f, 0.05f);
    EXPECT_EQ(picture->color.r, tint.r) << "fading keeps the colour";
    EXPECT_EQ(picture->color.g, tint.g);
    EXPECT_NEAR(copy->transform()->position().x, -1.5f - 1.3f * 0.8f, 0.05f) << "while the template slides left";
}

TEST_F(ScissorsTest, TheSnipLoopsUntilTheLockIsGone) {
    BringOutScissorsAt({-1.5f, 2});
    tw.Release();
    auto* source = effect->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, effect->audioCut);
    EXPECT_TRUE(source->loop);
    tw.StepSeconds(0.6);  // twice the clip's length
    EXPECT_TRUE(source->isPlaying()) << "a looping snip outlasts its clip";
    // This makes 1.1 s in all, past the end of the slide, so the loop must have been stopped along
    // with the lock.
    tw.StepSeconds(0.5);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace salon::testing::game
