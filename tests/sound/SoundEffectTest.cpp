/*
 * Exercises the sound effect object, which plays its effects through a single audio source.
 * Because they share it, a new effect replaces the one before, except the done sound, which plays
 * only when the source is quiet. The mute setting silences the effects, but not the step sounds of
 * the tools.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/sound/SoundEffect.hpp"
#include "tests/sound/SoundFixture.hpp"

namespace salon::testing::sound {
namespace {

class SoundEffectTest : public MusicFixture, public ::testing::Test {
protected:
    SoundEffect* fx = nullptr;
    engine::AudioSource* source = nullptr;

    // Clips differ in name only, which is what Playing() compares. The Step at the end lets the
    // object wake and play its start sound, so tests begin with "start" sounding unless muted.
    void MakeEffects() {
        tw.Build([&](engine::World& w) {
            engine::GameObject* o = w.CreateGameObject(SoundEffect::kObjectName);
            source = o->AddComponent<engine::AudioSource>();
            fx = o->AddComponent<SoundEffect>();
            fx->audio_start = engine::AudioClip::Silent("start", 1);
            fx->audio_Finish = engine::AudioClip::Silent("finish", 1);
            fx->audio_showChecklist = engine::AudioClip::Silent("checklist", 1);
            fx->audio_Cap = engine::AudioClip::Silent("shutter", 1);
            fx->audio_CapSucess = engine::AudioClip::Silent("saved", 1);
            fx->audio_DoneAction = {engine::AudioClip::Silent("chime", 0.5f), engine::AudioClip::Silent("harp", 0.5f)};
        });
        tw.Step();
    }
    // The clip is read only while something plays; silence comes back as an empty string.
    std::string Playing() const { return source->isPlaying() ? source->playingClip()->name : ""; }
};

TEST_F(SoundEffectTest, StartsWithTheStartSoundAndEachEffectReplacesTheOneBefore) {
    MakeEffects();
    EXPECT_EQ(Playing(), "start");
    EXPECT_EQ(SoundEffect::Find(tw.world()), fx);
    struct Case {
        std::function<void()> play;
        const char* clip;
    };
    const Case cases[] = {{[this] { fx->PlayAudioFinishScreen(); }, "finish"},
                          {[this] { fx->PlayAudioCap(); }, "shutter"},
                          {[this] { fx->PlayAudioCapSucess(); }, "saved"},
                          {[this] { fx->PlayAudioShowChecklist(); }, "checklist"}};
    for (const Case& k : cases) {
        tw.Step();
        // Loop and volume are put out of place before each effect, as a looped step sound might
        // leave them. Each effect has to set them back to no loop and full volume itself.
        source->loop = true;
        source->volume = 0.2f;
        k.play();
        EXPECT_EQ(Playing(), k.clip);
        EXPECT_FALSE(source->loop);
        EXPECT_FLOAT_EQ(source->volume, 1);
        EXPECT_FLOAT_EQ(source->time(), 0) << k.clip << " starts from its beginning";
    }
    fx->StopAudioEffect();
    EXPECT_EQ(Playing(), "");
}

TEST_F(SoundEffectTest, DoneSoundIsADrawnOneAndWaitsForQuiet) {
    MakeEffects();
    fx->PlayAudioFinishAction();
    EXPECT_EQ(Playing(), "start") << "a done sound does not cut another effect short";
    fx->StopAudioEffect();
    std::set<std::string> heard;
    // The source is stopped after each round because a done sound does not play over another one.
    // If both clips were equally likely, 20 rounds would miss one of them about once in 500,000
    // runs.
    for (int i = 0; i < 20; ++i) {
        fx->PlayAudioFinishAction();
        heard.insert(Playing());
        fx->StopAudioEffect();
    }
    EXPECT_EQ(heard, (std::set<std::string>{"chime", "harp"}));
    // With no clips to draw from, the call must do nothing.
    fx->audio_DoneAction.clear();
    fx->PlayAudioFinishAction();
    EXPECT_EQ(Playing(), "");
}

TEST_F(SoundEffectTest, MutedOnlyTheToolStepSounds) {
    // The mute comes before MakeEffects because the start sound plays as soon as the object
    // starts.
    SetIsSound(1);
    MakeEffects();
    fx->PlayAudioStart();
    fx->PlayAudioCap();
    fx->PlayAudioCapSucess();
    fx->PlayAudioFinishScreen();
    fx->PlayAudioShowChecklist();
    fx->PlayAudioFinishAction();
    EXPECT_TRUE(tw.playedClips().empty());
    // The second argument asks for a loop. The clip lasts 0.5 s, so still playing after the 1 s
    // below means that it really repeats.
    fx->PlayAudioStep(engine::AudioClip::Silent("shower", 0.5f), true);
    EXPECT_EQ(Playing(), "shower");
    EXPECT_TRUE(source->loop);
    tw.StepSeconds(1);
    EXPECT_EQ(Playing(), "shower") << "a looped step sound runs on";
}

}  // namespace
}  // namespace salon::testing::sound
