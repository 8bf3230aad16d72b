/*
 * Checks what the grow spray's effect component does when its animation asks for mist: places 1 to
 * 3 each copy one template into the scene, and the looping sound starts. SetUp leaves the three
 * templates visible under a shared tag, so three tagged objects is the resting count and each copy
 * adds one. The tests call ShowEffR directly or by name and then look at the last copy, the count,
 * the sound and the log.
 */
#include <gtest/gtest.h>

#include "content/prefabs/HandTool.hpp"
#include "game/handtools/BinhMoctocEffControl.hpp"
#include "game/handtools/DragBinhmoctoc.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::handtools {
namespace {

// The grow spray as the scenes make it, out but not following the finger, its three mist
// templates at x = 1, 2, 3 shown and tagged, so a copy tells by its place which it came from.
class SprayEffectTest : public ::testing::Test {
protected:
    TestWorld tw;
    BinhMoctocEffControl* effect = nullptr;

    void SetUp() override {
        tw.Build([&](engine::World& w) {
            content::SceneBuilder b(w);
            engine::GameObject* can =
                content::MakeGrowSpray(b, {.name = "Holder", .sound = engine::AudioClip::Silent("mist", 0.2f)},
                                       {.effectAt = {engine::Vector3{1, 0.5f, 0}, {2, 0.5f, 0}, {3, 0.5f, 0}}});
            can->GetComponent<DragBinhmoctoc>()->SetEnabled(false);  // on the shelf, not in the hand
            can->SetActive(true);
            effect = can->GetComponent<BinhMoctocEffControl>();
            for (engine::GameObject* mist : {effect->Eff1.Get(), effect->Eff2.Get(), effect->Eff3.Get()}) {
                mist->tag = "Mist";
                mist->SetActive(true);
            }
        });
        tw.Step();
    }
    size_t Mists() { return tw.world().FindGameObjectsWithTag("Mist").size(); }
};

TEST_F(SprayEffectTest, EachPlaceDropsACopyOfItsMistAtTheTopOfTheScene) {
    for (int pos = 1; pos <= 3; ++pos) {
        SCOPED_TRACE(pos);
        ASSERT_TRUE(effect->CallMethod("ShowEffR", pos)) << "the animation calls it by name";
        engine::GameObject* copy = effect->lastEffect();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->parent(), nullptr);
        EXPECT_FLOAT_EQ(copy->transform()->position().x, static_cast<float>(pos));
        EXPECT_FLOAT_EQ(copy->transform()->position().y, 0.5f);
        // Copies from earlier rounds are still in the scene, so the count grows: three templates
        // and two copies make 5 after place 2.
        EXPECT_EQ(Mists(), static_cast<size_t>(3 + pos));
    }
    EXPECT_TRUE(effect->gameObject()->GetComponent<engine::AudioSource>()->loop);
}

TEST_F(SprayEffectTest, OtherPlacesOnlyStartTheSound) {
    for (int pos : {0, 4, -1}) {
        SCOPED_TRACE(pos);
        effect->ShowEffR(pos);
        EXPECT_EQ(effect->lastEffect(), nullptr);
        EXPECT_EQ(Mists(), 3u);
    }
    tw.Step();
    // One entry for each of the three calls: a call made while the sound is already running plays
    // the clip again.
    EXPECT_EQ(tw.playedClips(), (std::vector<std::string>{"mist", "mist", "mist"}));
    EXPECT_TRUE(effect->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(SprayEffectTest, MutedOrMissingMistIsQuietAndSaid) {
    // A stored 1 mutes, whatever the key's name suggests; the other tests leave it unset and hear
    // the clip.
    tw.world().Get<engine::PlayerPrefs>()->SetInt("IsSound", 1);
    effect->Eff2 = nullptr;
    effect->ShowEffR(2);
    tw.Step();
    EXPECT_EQ(Mists(), 3u);
    EXPECT_TRUE(tw.playedClips().empty());
    EXPECT_TRUE(tw.log().Contains("has no mist 2"));
}

}  // namespace
}  // namespace salon::testing::handtools
