/*
 * Checks that a component drops a copy of one of three mist templates by place number, and starts
 * a looping sound whether or not the place is known. The fixture builds one holder with an audio
 * source, the component and the tagged templates, then runs a step before each test body. The
 * tests call ShowEffR and judge it by the number of tagged objects, by lastEffect and by the clips
 * the test world recorded.
 */
#include <gtest/gtest.h>

#include "game/handtools/BinhMoctocEffControl.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::handtools {
namespace {

// Three mist templates under a holder, at x = 1, 2, 3; a copy tells by its place which it came from.
class SprayEffectTest : public ::testing::Test {
protected:
    TestWorld tw;
    BinhMoctocEffControl* effect = nullptr;

    void SetUp() override {
        tw.Build([&](engine::World& w) {
            engine::GameObject* holder = w.CreateGameObject("Holder");
            holder->AddComponent<engine::AudioSource>();
            effect = holder->AddComponent<BinhMoctocEffControl>();
            effect->audioeff = engine::AudioClip::Silent("mist", 0.2f);
            engine::Ref<engine::GameObject>* slots[] = {&effect->Eff1, &effect->Eff2, &effect->Eff3};
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* mist = w.CreateGameObject("Mist" + std::to_string(i + 1), holder->transform());
                // Mists() counts by this tag and a copy carries it too, so the count starts at 3
                // and grows by one per copy.
                mist->tag = "Mist";
                mist->transform()->SetPosition({static_cast<float>(i + 1), 0.5f, 0});
                *slots[i] = mist;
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
        // Copies from earlier passes stay in the scene, so the count runs 4, 5, 6.
        EXPECT_EQ(Mists(), static_cast<size_t>(3 + pos));
    }
    EXPECT_TRUE(effect->gameObject()->GetComponent<engine::AudioSource>()->loop);
}

TEST_F(SprayEffectTest, OtherPlacesOnlyStartTheSound) {
    for (int pos : {0, 4, -1}) {
        SCOPED_TRACE(pos);
        // No copy is made for these places, yet the three calls leave three clips below: the sound
        // does not depend on a template being found.
        effect->ShowEffR(pos);
        EXPECT_EQ(effect->lastEffect(), nullptr);
        EXPECT_EQ(Mists(), 3u);
    }
    tw.Step();
    EXPECT_EQ(tw.playedClips(), (std::vector<std::string>{"mist", "mist", "mist"}));
    EXPECT_TRUE(effect->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(SprayEffectTest, MutedOrMissingMistIsQuietAndSaid) {
    // A value of 1 mutes: with it set, no clip is recorded below.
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
