/*
 * Checks what a change to a hair piece sets off: a short-lived sparkle on the lock and a sound.
 * SetUp ties two pieces to one reward and steps once, so the first pictures are drawn before a
 * test acts. The tests then call the pieces' own operations, never the reward, and let time pass.
 * The results are read from the objects in the world and the list of played clips.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/prefabs/ChangeReward.hpp"
#include "game/hair/HairReward.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

// Two pieces (L1 and R1, the top pair) at length 3 with the scenes' reward and three silent clips.
class HairRewardTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    HairComponent* left = nullptr;
    HairComponent* right = nullptr;
    HairReward* reward = nullptr;

    void SetUp() override {
        tw.Build([&](engine::World& w) {
            left = MakePiece(w, "L1", 1, "BoxL1_R1", {-1, 0});
            right = MakePiece(w, "R1", 4, "BoxL1_R1", {1, 0});
            left->DefaultSize = right->DefaultSize = 3;
            salon::content::SceneBuilder b(w);
            salon::content::ChangeRewardConfig config;
            // Places are indexed by slot minus one: slot 1 sits at 0 and slot 4 at 3. Places
            // without a piece are null.
            config.pieces = {left, nullptr, nullptr, right, nullptr, nullptr};
            reward = salon::content::MakeChangeReward(b, config);
            // Different names let the played clips be told apart. At 0.3 s they are shorter than
            // the 0.4 and 0.5 s waits between changes.
            reward->clips = {engine::AudioClip::Silent("giggle", 0.3f), engine::AudioClip::Silent("yay", 0.3f),
                             engine::AudioClip::Silent("wow", 0.3f)};
        });
        tw.Step();
    }
    // Objects already marked for destruction can still be in the world's list, so they are left
    // out along with the inactive ones.
    std::vector<engine::GameObject*> Sparkles() {
        std::vector<engine::GameObject*> out;
        for (const auto& o : tw.world().objects())
            if (o->name == "RewardSparkle" && o->activeInHierarchy() && !o->destroying()) out.push_back(o.get());
        return out;
    }
};

TEST_F(HairRewardTest, AChangeSparklesOnItsLockForAMomentWithoutTakingPresses) {
    left->Moctoc();
    tw.Step();
    auto sparkles = Sparkles();
    ASSERT_EQ(sparkles.size(), 1u);
    const engine::Vector3 at = sparkles[0]->transform()->position();
    // The lock's square reaches 0.25 to each side of x = -1; the other 0.01 is slack for rounding.
    EXPECT_NEAR(at.x, -1, 0.26f) << "inside the grown lock's half-unit area";
    EXPECT_NEAR(at.y, 0, 0.26f);
    EXPECT_EQ(sparkles[0]->GetComponentInChildren<engine::Collider2D>(true), nullptr) << "nothing for a finger to hit";
    tw.StepSeconds(HairReward::kSparkleSeconds + 0.05);
    EXPECT_TRUE(Sparkles().empty()) << "gone before the next stroke";
}

TEST_F(HairRewardTest, EveryKindOfChangeIsRewardedButAChangeOfNothingIsNot) {
    left->Moctoc();          // grow
    tw.StepSeconds(0.5);
    left->Lamxoan1();        // style
    tw.StepSeconds(0.5);
    left->SetColor(3);       // colour
    tw.StepSeconds(0.5);
    left->SetColor_IsSelect();
    left->Cattoc();          // cut
    tw.StepSeconds(0.5);
    EXPECT_EQ(tw.playedClips().size(), 4u);
    // Style 1 and stored colour 14 - 3 = 11 are already in place, so neither call changes anything
    // and the count stays at 4.
    left->Lamxoan1();        // the style it has
    left->SetColor(3);       // the colour it has
    tw.StepSeconds(0.5);
    EXPECT_EQ(tw.playedClips().size(), 4u);
}

TEST_F(HairRewardTest, SoundsVaryNeverRepeatAndThePairMakesOne) {
    for (int i = 0; i < 30; ++i) {
        // The stored colour alternates between 14 and 13, and the pieces start at 2, so each round
        // is a real change on both: 60 changes, 30 sounds.
        left->SetColor(i % 2);
        right->SetColor(i % 2);  // the pair changes together
        tw.StepSeconds(0.4);
    }
    const auto& played = tw.playedClips();
    ASSERT_EQ(played.size(), 30u) << "one sound for the two pieces of the pair";
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "clip " << i;
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u) << "all of them come up";
}

TEST_F(HairRewardTest, MutedTheSparkleStaysAndTheSoundDoesNot) {
    // A value of 1 means muted here, despite the key's name.
    tw.world().Get<engine::PlayerPrefs>()->SetInt("IsSound", 1);
    left->Moctoc();
    tw.Step();
    EXPECT_EQ(Sparkles().size(), 1u);
    EXPECT_TRUE(tw.playedClips().empty());
}

}  // namespace
}  // namespace salon::testing::game
