/*
 * Pulls blocks of frames out of a mixer and compares them with the samples of the clips put in.
 * Voices start under ids chosen by the test, and playback moves on by the frames pulled, so fades,
 * laps and endings are placed by counting frames. Constant clips make volumes and sums readable at
 * any frame, while ramps show which sample is being heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Mixer.hpp"
#include "tests/audio/AudioClips.hpp"

namespace salon::testing::audio {
namespace {
using namespace engine;

// Each call carries on where the last one stopped, so a test may also pull a block just to move
// the voices along.
std::vector<float> Pull(Mixer& m, size_t frames) {
    std::vector<float> out(frames);
    m.Mix(out);
    return out;
}

TEST(MixerTest, VolumesScaleAndVoicesAdd) {
    struct Case {
        float a, b, expected;
    };
    // Each result is a * 0.3 + b * 0.2, so volumes of 0.5 and 0.5 give 0.15 + 0.10 = 0.25.
    const Case cases[] = {{1, 0, 0.3f}, {0.5f, 0, 0.15f}, {0, 0, 0}, {1, 1, 0.5f}, {0.5f, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        Mixer m;
        m.Start(1, Constant("a", 0.01f, 0.3f), c.a, false);
        m.Start(2, Constant("b", 0.01f, 0.2f), c.b, false);
        for (float s : Pull(m, 50)) ASSERT_NEAR(s, c.expected, 1e-6f) << c.a << " " << c.b;
    }
}

TEST(MixerTest, SumsBeyondFullScaleAreClampedInBothFormats) {
    Mixer m;
    // The voices loop because 620 frames are pulled in all, more than 0.01 s holds. Their sum of
    // 1.6 is over full scale on every frame.
    m.Start(1, Constant("a", 0.01f, 0.8f), 1, true);
    m.Start(2, Constant("b", 0.01f, 0.8f), 1, true);
    for (float s : Pull(m, 20)) ASSERT_EQ(s, 1.0f);
    std::vector<std::int16_t> pcm(600);  // over two of the 16-bit path's slices
    m.Mix(pcm);
    for (auto s : pcm) ASSERT_EQ(s, 32767);
}

TEST(MixerTest, LoopWrapsSampleExactlyWhateverTheBlockSizes) {
    auto clip = Ramp("loop", 7);
    Mixer m;
    m.Start(1, clip, 1, true);
    std::vector<float> heard;
    // The blocks add up to 29 frames, four laps and one frame more. The last block starts at
    // sample 4 and crosses the seam twice.
    for (size_t block : {3u, 1u, 5u, 7u, 2u, 11u}) {
        auto part = Pull(m, block);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], clip->samples[i % 7]) << "frame " << i;
}

TEST(MixerTest, OneShotEndsAtItsLastSampleAndLeaves) {
    auto clip = Ramp("once", 10);
    Mixer m;
    m.Start(1, clip, 1, false);
    auto out = Pull(m, 16);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(out[i], clip->samples[i]);
    for (size_t i = 10; i < 16; ++i) EXPECT_EQ(out[i], 0.0f);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, StopFadesWithoutAJumpThenFallsSilent) {
    Mixer m;
    m.Start(1, Constant("tone", 1, 0.5f), 1, true);
    m.Start(2, Constant("other", 1, 0.1f), 1, true);
    Pull(m, 10);
    m.Stop(1);
    // The 20 frames past the release leave only the other voice at 0.1.
    auto out = Pull(m, Mixer::kReleaseFrames + 20);
    // The level before the stop is 0.5 + 0.1. From there the sum may only fall, by about 0.5 /
    // kReleaseFrames a frame; an instant cut would drop 0.5 at once.
    float previous = 0.6f;
    for (float s : out) {
        EXPECT_LE(s, previous + 1e-6f);
        EXPECT_LT(previous - s, 0.5f / Mixer::kReleaseFrames + 1e-5f) << "a step this big clicks";
        previous = s;
    }
    EXPECT_NEAR(out.back(), 0.1f, 1e-6f) << "the other voice goes on";
    EXPECT_FALSE(m.IsPlaying(1));
    EXPECT_TRUE(m.IsPlaying(2));
}

TEST(MixerTest, PauseSilencesAndResumesWhereItWas) {
    auto clip = Ramp("music", 40);
    Mixer m;
    m.Start(1, clip, 1, false);
    auto before = Pull(m, 5);
    m.SetPaused(true);
    // Had the position moved on during the pause, the next block would begin at sample 35 instead
    // of 5.
    for (float s : Pull(m, 30)) ASSERT_EQ(s, 0.0f);
    m.SetPaused(false);
    auto after = Pull(m, 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(before[i], clip->samples[i]);
        EXPECT_EQ(after[i], clip->samples[5 + i]) << "resumes at sample 5";
    }
}

TEST(MixerTest, ChangeReachesAPlayingVoice) {
    Mixer m;
    // The clip is only about 22 frames long, so 200 steady frames prove that the change to looping
    // arrived too.
    m.Start(7, Constant("c", 0.001f, 0.4f), 1, false);
    m.Change(7, 0.5f, true);
    for (float s : Pull(m, 200)) ASSERT_NEAR(s, 0.2f, 1e-6f) << "quieter, and looping now";
}

TEST(MixerTest, AClipAtAnotherRateKeepsItsLengthInTime) {
    auto clip = Ramp("slow", 10, 11025);
    Mixer m(22050);
    m.Start(1, clip, 1, false);
    // Each sample spans two output frames: sample 9 falls on frame 18, and frame 19 lies between
    // it and silence.
    auto out = Pull(m, 24);
    EXPECT_EQ(out[0], clip->samples[0]);
    EXPECT_NEAR(out[1], (clip->samples[0] + clip->samples[1]) / 2, 1e-6f) << "between two samples";
    EXPECT_EQ(out[18], clip->samples[9]);
    EXPECT_NE(out[19], 0.0f) << "the last sample fades toward silence";
    for (size_t i = 20; i < 24; ++i) EXPECT_EQ(out[i], 0.0f);
}

// Between two of a slower clip's samples the mixer glides; at a loop's seam the next sample is the
// clip's first again, so the lap joins without a click.
TEST(MixerTest, ASlowerLoopGlidesAcrossItsSeamTowardsItsFirstSample) {
    auto clip = Ramp("slow lap", 7, 11025);
    const std::vector<float>& s = clip->samples;
    Mixer m(22050);
    m.Start(1, clip, 1, true);
    auto out = Pull(m, 2 * 7 * 3);
    // At k = 6 the odd frame is 13, halfway between 0.07 and the first sample, 0.01, which makes
    // 0.04.
    for (size_t k = 0; k < 7 * 3; ++k) {
        EXPECT_EQ(out[2 * k], s[k % 7]) << "frame " << 2 * k;
        EXPECT_NEAR(out[2 * k + 1], (s[k % 7] + s[(k + 1) % 7]) / 2, 1e-6f) << "frame " << 2 * k + 1;
    }
}

TEST(MixerTest, UnplayableClipsAreIgnoredAndTheOldestVoiceGivesWay) {
    Mixer m;
    m.Start(1, nullptr, 1, true);
    m.Start(2, std::make_shared<AudioClip>(), 1, true);
    EXPECT_EQ(m.voiceCount(), 0u);
    // Starts one voice more than the limit, so id 10, the first in, has to go.
    for (VoiceId v = 10; v < 10 + Mixer::kMaxVoices + 1; ++v) m.Start(v, Constant("c", 1, 0.01f), 1, true);
    EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
    EXPECT_FALSE(m.IsPlaying(10));
    EXPECT_TRUE(m.IsPlaying(10 + Mixer::kMaxVoices));
}

}  // namespace
}  // namespace salon::testing::audio
