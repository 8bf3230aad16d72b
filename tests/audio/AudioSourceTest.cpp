/*
 * Plays clips through one AudioSource in a headless world and checks two views of the result: what
 * the source reports and which samples the mixer put out. The fixture attaches a capturing output
 * and builds the speaker. Each test then starts a clip, steps the world to let time pass, and
 * compares source state, captured samples or the play history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/headless/HeadlessAudio.hpp"
#include "tests/audio/AudioClips.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::audio {
namespace {
using namespace engine;

// The headless game with its engine-clocked mixer listening, and one speaker.
class AudioSourceTest : public ::testing::Test {
protected:
    salon::testing::TestWorld tw{1.0 / 60.0};
    HeadlessAudio out;
    AudioSource* source = nullptr;

    void SetUp() override {
        audio().SetOutput(&out);
        out.SetCapture(true);
        tw.Build([&](World& w) { source = w.CreateGameObject("Speaker")->AddComponent<AudioSource>(); });
        tw.Step();
    }
    // The output is declared after the world and so is destroyed before it. Detaching it here
    // keeps the audio system from holding a pointer to a dead object.
    void TearDown() override { audio().SetOutput(nullptr); }

    AudioSystem& audio() { return *tw.world().Get<AudioSystem>(); }
    // Sets every setting before Play, so nothing carries over from an earlier call in the same
    // test.
    void Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume = 1) {
        source->clip = std::move(clip);
        source->loop = loop;
        source->volume = volume;
        source->Play();
    }
    // Counts over the whole capture, not just the latest clip, so an exact count needs a test with
    // a single sound. It also needs clips without zero samples, which Constant gives for any value
    // but 0.
    size_t Sounding() const {
        return static_cast<size_t>(std::count_if(out.captured().begin(), out.captured().end(),
                                                 [](float s) { return s != 0.0f; }));
    }
};

TEST_F(AudioSourceTest, OneShotEndsByEngineTimeAndTheMixerAgrees) {
    // Taken before the play, so this index is where the clip's first sample must land.
    const size_t before = out.captured().size();
    Play(Constant("pour", 0.5f, 0.25f), false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->length(), 0.5f);
    tw.StepSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45f, 0.02f);
    // Brings the total to 0.55 s, past the end of the 0.5 s clip.
    tw.StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_GT(out.captured().size(), before + 11025);
    EXPECT_EQ(out.captured()[before], 0.25f) << "heard from the first frame after the play";
    // 0.5 s at 22050 samples a second is 11025. A lost tail or a repeated start would change the
    // count.
    EXPECT_EQ(Sounding(), 11025u) << "exactly the clip, once";
    EXPECT_EQ(out.lastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, LoopStaysPlayingAndRepeatsItself) {
    auto clip = Ramp("shower", 1001);  // a length that no frame divides
    const size_t before = out.captured().size();
    Play(clip, true);
    tw.StepSeconds(2.0);
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts about 0.045 s, so after two seconds the time must have wrapped many times.
    EXPECT_LT(source->time(), clip->length());
    const auto& heard = out.captured();
    ASSERT_GT(heard.size(), before + 40000);
    // Covers 39 joins between repeats. The last sample of the clip is 0.11 and the first is 0.01,
    // so one sample dropped or doubled at a join breaks the exact match from there on.
    for (size_t i = 0; i < 40000; ++i) ASSERT_EQ(heard[before + i], clip->samples[i % 1001]) << i;
}

TEST_F(AudioSourceTest, ListenerPauseHoldsTimeAndSoundThenResumes) {
    Play(Constant("music", 5, 0.1f), true);
    tw.StepSeconds(0.5);
    const float at = source->time();
    audio().SetPaused(true);
    tw.StepSeconds(1.0);
    // Exact equality: a paused source may not creep forward at all.
    EXPECT_EQ(source->time(), at);
    EXPECT_EQ(out.lastPeak(), 0.0f);
    // Paused still counts as playing; only the clock and the sound are held.
    EXPECT_TRUE(source->isPlaying());
    audio().SetPaused(false);
    tw.StepSeconds(0.5);
    EXPECT_NEAR(source->time(), at + 0.5f, 0.02f);
    EXPECT_NEAR(out.lastPeak(), 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, VolumeChangedWhilePlayingIsHeard) {
    Play(Constant("dryer", 2, 0.4f), true);
    tw.Step(2);
    EXPECT_NEAR(out.lastPeak(), 0.4f, 1e-6f);
    // No new Play: the running voice has to pick up the change, and 0.4 * 0.5 gives the 0.2 below.
    source->volume = 0.5f;
    tw.Step(2);
    EXPECT_NEAR(out.lastPeak(), 0.2f, 1e-6f);
}

TEST_F(AudioSourceTest, StopAndReplayStopTheVoiceTheyReplace) {
    Play(Constant("shower", 1, 0.3f), true);
    tw.Step(3);
    Play(Constant("drop", 1, 0.1f), false);  // same source: the shower gives way
    tw.Step(3);
    // The voice count shows that the first loop has gone, and the peak confirms it: both together
    // would reach 0.4.
    EXPECT_EQ(out.mixer().voiceCount(), 1u);
    EXPECT_NEAR(out.lastPeak(), 0.1f, 1e-6f);
    source->Stop();
    tw.Step(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out.mixer().voiceCount(), 0u);
    EXPECT_EQ(out.lastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectSilencesItsLoop) {
    Play(Constant("dryer", 1, 0.3f), true);
    tw.Step(2);
    source->gameObject()->SetActive(false);
    tw.Step(2);
    // Deactivating ends the play, unlike the listener pause, where isPlaying stays true.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out.lastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceTakesItsSettingsButIsSilent) {
    Play(Constant("foam", 1, 0.3f), true);
    AudioSource* copy = nullptr;
    tw.Build([&](World& w) {
        copy = w.Instantiate(*source->gameObject())->GetComponent<AudioSource>();
    });
    tw.Step();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    // Both sources point to the same clip object; the samples aren't duplicated.
    EXPECT_EQ(copy->clip, source->clip);
    EXPECT_TRUE(copy->loop);
    copy->Stop();  // stopping what never played must not stop the original's voice
    tw.Step();
    EXPECT_TRUE(out.mixer().IsPlaying(source->voice()));
}

TEST_F(AudioSourceTest, TheRecordSaysWhatSoundedWhen) {
    // Moves the clock on first, so that the recorded times are checked against a start well away
    // from zero.
    tw.StepSeconds(1.0);
    const double t0 = tw.world().time().unscaledTime;
    Play(Constant("shower", 1, 0.1f), true);
    tw.StepSeconds(0.5);
    const double t1 = tw.world().time().unscaledTime;
    source->Stop();
    // No step lies between the stop and this play, so both events must carry t1, in call order.
    Play(Constant("yay", 0.2f, 0.1f), false);
    tw.StepSeconds(0.5);  // the one-shot ends on its own: no stop is recorded

    const auto& h = audio().history();
    ASSERT_EQ(h.size(), 3u);
    struct Expected {
        AudioEvent::Kind kind;
        const char* clip;
        double time;
        bool loop;
    };
    // A stop event repeats the loop flag of the sound it ends, hence true in the second row.
    const Expected expected[] = {{AudioEvent::Kind::Start, "shower", t0, true},
                                 {AudioEvent::Kind::Stop, "shower", t1, true},
                                 {AudioEvent::Kind::Start, "yay", t1, false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(h[i].kind, expected[i].kind) << i;
        EXPECT_EQ(h[i].clip, expected[i].clip) << i;
        EXPECT_DOUBLE_EQ(h[i].time, expected[i].time) << i;
        EXPECT_EQ(h[i].loop, expected[i].loop) << i;
    }
    // This list holds starts alone, so the stop of the shower leaves no entry.
    EXPECT_EQ(tw.playedClips(), (std::vector<std::string>{"shower", "yay"}));
}

TEST_F(AudioSourceTest, TheRecordStaysBoundedAndKeepsTheNewest) {
    auto clip = Constant("click", 0.01f, 0.1f);
    // Plays without stepping, so the limit must hold as entries are added and not depend on a
    // frame going by.
    for (int i = 0; i < 1500; ++i) {
        clip = Constant("click" + std::to_string(i), 0.01f, 0.1f);
        Play(clip, false);
    }
    EXPECT_LE(audio().played().size(), AudioSystem::kKept);
    EXPECT_LE(audio().history().size(), AudioSystem::kKept);
    // The newest entry is at the back, so trimming has to take from the front.
    EXPECT_EQ(audio().played().back(), "click1499");
    EXPECT_EQ(audio().history().back().clip, "click1499");
}

}  // namespace
}  // namespace salon::testing::audio
