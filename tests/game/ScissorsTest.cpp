#include <gtest/gtest.h>

#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/DragKeo.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing {
namespace {

// Six pieces side by side, 1 unit apart on y = 2, the scissors with their probe, the cut effect
// with left and right templates at y = 0, the icon and the tray.
class ScissorsTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    std::array<HairComponent*, 6> pieces{};
    engine::GameObject* scissors = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* tray = nullptr;
    KeoCutEffControl* effect = nullptr;

    static constexpr const char* kNames[6] = {"L1", "L2", "L3", "R1", "R2", "R3"};
    static constexpr const char* kTags[6] = {"BoxL1_R1", "BoxL2", "BoxL3", "BoxL1_R1", "BoxR2", "BoxR3"};

    void SetUp() override {
        tw.Build([&](engine::World& w) {
            engine::GameObject* fx = w.CreateGameObject("Effect");
            effect = fx->AddComponent<KeoCutEffControl>();
            fx->AddComponent<engine::AudioSource>();
            effect->audioCut = engine::AudioClip::Silent("snip", 0.3f);
            auto lockTemplate = [&](const char* name, float x) {
                engine::GameObject* t = w.CreateGameObject(name);
                t->transform()->SetLocalPosition({x, 0, 0});
                t->AddComponent<engine::SpriteRenderer>();
                t->SetActive(false);
                return t;
            };
            effect->L_Eff_D = lockTemplate("LockL_D", -1);
            effect->L_Eff_V = lockTemplate("LockL_V", -1);
            effect->R_Eff_D = lockTemplate("LockR_D", 1);
            engine::GameObject* bits = w.CreateGameObject("Bits");
            bits->AddComponent<engine::ParticleSystem>();
            bits->SetActive(false);
            effect->ParticleEffHair = bits;

            for (int i = 0; i < 6; ++i) {
                pieces[i] = MakePiece(w, kNames[i], i + 1, kTags[i], {-2.5f + i, 2});
                pieces[i]->KeoCutEffControl = effect;
                pieces[i]->IsCreatCutEff = i != 3;
                pieces[i]->IsRightHair = i >= 3;
            }
            tray = w.CreateGameObject("Canvas");
            icon = w.CreateGameObject("IconKeo", tray->transform());
            scissors = w.CreateGameObject("Keo");
            scissors->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.2f};
            auto* probe = scissors->AddComponent<BoxCheckHairSelect>();
            probe->HairL1 = pieces[0], probe->HairL2 = pieces[1], probe->HairL3 = pieces[2];
            probe->HairR1 = pieces[3], probe->HairR2 = pieces[4], probe->HairR3 = pieces[5];
            auto* keo = scissors->AddComponent<DragKeo>();
            keo->HairComponents = {pieces[0], pieces[1], pieces[2], pieces[4], pieces[5], pieces[3]};
            keo->KeoIcon = icon;
            keo->Canvas = tray;
            effect->Icon = icon;
            effect->Canvas = tray;
        });
        tw.Step();
    }

    // What the flick of the icon does: the tray and icon go, the scissors come out under the finger.
    void BringOutScissorsAt(engine::Vector2 p) {
        icon->SetActive(false);
        tray->SetActive(false);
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

    engine::Ref<engine::GameObject> lock(effect->currentLock());
    ASSERT_TRUE(lock);
    EXPECT_NEAR(lock->transform()->position().x, -1, 0.03f) << "starts where its template is";
    auto* bits = lock->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->startColor, pieces[0]->Color[2]);
    EXPECT_FLOAT_EQ(bits->transform()->localPosition().x, -0.5f);

    tw.StepSeconds(0.5);
    EXPECT_NEAR(lock->transform()->position().x, -1.65f, 0.03f) << "linear slide";
    tw.StepSeconds(0.55);
    EXPECT_FALSE(lock) << "destroyed at the end of the slide";
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tray->activeSelf());
    EXPECT_FALSE(effect->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(ScissorsTest, MutedGameCutsSilently) {
    tw.world().Get<engine::PlayerPrefs>()->SetInt("IsSound", 1);
    BringOutScissorsAt({-1.5f, 2});  // L2
    tw.Release();
    EXPECT_EQ(pieces[1]->DefaultSize, 3);
    EXPECT_TRUE(tw.playedClips().empty());
}

TEST_F(ScissorsTest, CutThatStartsNoFallingHairStillBringsTheTrayBack) {
    for (auto* p : pieces) p->IsCreatCutEff = false;
    BringOutScissorsAt({1.5f, 2});  // R2
    tw.Release();
    EXPECT_EQ(pieces[4]->DefaultSize, 3);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tray->activeSelf());
}

TEST_F(ScissorsTest, NothingFollowsOrCutsWhilePaused) {
    BringOutScissorsAt({-1.5f, 2});
    tw.world().SetTimeScale(0);
    tw.Release();
    EXPECT_TRUE(scissors->activeSelf());
    EXPECT_EQ(pieces[1]->DefaultSize, 4);
    tw.world().SetTimeScale(1);
}

}  // namespace
}  // namespace salon::testing
