/*
 * Encodes made signals to Ogg in memory, reads them back and compares length, position and sound
 * with what went in. DecodeOgg gives the samples at once, while LoadOgg leaves a long sound
 * pending until a mixer first plays it. Checks on the pending state therefore have to come before
 * any playing. A refusal at load returns null with its reason in the error string; damage found
 * only at the first play is reported in the log instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/OggCodec.hpp"
#include "platform/core/Log.hpp"
#include "tools/soundgen/OggWriter.hpp"

namespace salon::testing::audio {
namespace {

using soundgen::Signal;

// A sine that starts at zero and peaks at level; it joins up with itself only if frames * hz /
// kRate is a whole number.
Signal Tone(size_t frames, float hz, float level = 0.3f) {
    Signal s(frames);
    for (size_t i = 0; i < frames; ++i)
        s[i] = level * std::sin(6.2831853f * hz * static_cast<float>(i) / soundgen::kRate);
    return s;
}

TEST(OggCodecTest, ALoopComesBackWholeAndItsCodingNoiseRunsOnAcrossTheSeam) {
    // 441 Hz over 22050 frames is a whole number of cycles: the made loop is seamless.
    const Signal made = Tone(22050, 441);
    std::string error;
    auto clip = engine::DecodeOgg(soundgen::EncodeOgg(made, /*loop=*/true), "tone", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->sampleRate, soundgen::kRate);
    // The length has to match before anything else, since the loops below index both signals by
    // the made one's size.
    ASSERT_EQ(clip->samples.size(), made.size());
    // The step from the last frame to the first is the made one, as it is between any two
    // neighbours: the coding noise runs on across the seam.
    auto stepError = [&](size_t to, size_t from) {
        // Compares steps, not levels: if both frames come back 0.01 too high, the error is 0. What
        // remains is a jump that the coding added between them.
        return std::fabs((clip->samples[to] - clip->samples[from]) - (made[to] - made[from]));
    };
    float inside = 0;
    for (size_t i = 1; i < made.size(); ++i) inside = std::max(inside, stepError(i, i - 1));
    // The limit is the worst step error found inside the clip, so the seam is judged against this
    // codec's own noise and not a fixed number.
    EXPECT_LE(stepError(0, made.size() - 1), inside) << "inside " << inside;
    float worst = 0;
    for (size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::fabs(made[i] - clip->samples[i]));
    EXPECT_LT(worst, 0.03f) << "a pure tone survives the codec nearly unchanged";
}

TEST(OggCodecTest, AnEffectStartsAndEndsWhereItWasMadeWithoutThePadding) {
    // The layout is 1000 silent frames, 1000 of tone and 1000 silent again. Leftover padding at
    // the front would push the burst later and lengthen the clip.
    Signal made(3000, 0.0f);
    const Signal burst = Tone(1000, 600);
    std::copy(burst.begin(), burst.end(), made.begin() + 1000);
    std::string error;
    auto clip = engine::DecodeOgg(soundgen::EncodeOgg(made, /*loop=*/false), "burst", error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_EQ(clip->samples.size(), made.size());
    // The burst is in the same place: loud in the middle, quiet before and after.
    auto peak = [&](size_t from, size_t to) {
        float p = 0;
        for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(clip->samples[i]));
        return p;
    };
    // The windows keep clear of the burst's edges at 1000 and 2000, by 200 frames inside and 300
    // outside, because a lossy codec smears sharp edges a little.
    EXPECT_GT(peak(1200, 1800), 0.25f);
    EXPECT_LT(peak(0, 700), 0.01f);
    EXPECT_LT(peak(2300, 3000), 0.01f);
}

TEST(OggCodecTest, BadFilesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = soundgen::EncodeOgg(Tone(4000, 500), false);
    ASSERT_GT(good.size(), 200u);
    std::vector<std::uint8_t> garbled = good;
    // The first 40 bytes stay, so the data still opens as an Ogg file and has to be refused
    // further in, with a message that names the sound. The values wrap to a byte: at i = 40, 1240
    // becomes 216.
    for (size_t i = 40; i < garbled.size(); ++i) garbled[i] = static_cast<std::uint8_t>(i * 31);
    const std::string riff = "RIFF\x24\0\0\0WAVEfmt ";
    // The reason is a piece of the expected message, not the whole of it. The name passed in is x,
    // which is why some cases look for it in quotes.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not an Ogg file"},
        {"a WAV file", {riff.begin(), riff.end()}, "not an Ogg file"},
        {"cut inside the headers", {good.begin(), good.begin() + 60}, "sound 'x'"},
        {"garbled after the first page header", garbled, "sound 'x'"},
        {"too large", std::vector<std::uint8_t>(engine::OggLimits::kMaxFileBytes + 1, 'O'), "larger than"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::DecodeOgg(c.bytes, "x", error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(OggCodecTest, TheReaderGoesByTheExtensionAndNamesAMissingFile) {
    std::string error;
    // Neither file exists, so both calls fail, and the message has to carry the full path and not
    // just the sound's name.
    EXPECT_EQ(engine::ReadSoundFile("/nonexistent/beep.ogg", "beep", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/beep.ogg"), std::string::npos) << error;
    EXPECT_EQ(engine::ReadSoundFile("/nonexistent/beep.wav", "beep", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/beep.wav"), std::string::npos) << error;
}

// Longer than a sound decoded at its load may be, as the music is.
size_t LongFrames() { return static_cast<size_t>((engine::OggLimits::kDecodeLaterSeconds + 1) * soundgen::kRate); }

TEST(OggCodecTest, ALongSoundLoadsWithItsLengthOnlyAndIsHeardAsIfDecodedWhole) {
    const Signal made = Tone(LongFrames(), 441);
    const std::vector<std::uint8_t> bytes = soundgen::EncodeOgg(made, /*loop=*/true);
    std::string error;
    const auto whole = engine::DecodeOgg(bytes, "music", error);
    ASSERT_TRUE(whole) << error;
    const auto later = engine::LoadOgg(bytes, "music", error);
    ASSERT_TRUE(later) << error;
    ASSERT_TRUE(later->pending_);
    EXPECT_FALSE(later->pending_->done()) << "nothing decoded at the load";
    // The length is known although nothing is decoded yet, so callers can plan with it without
    // setting off the decoding.
    EXPECT_EQ(later->frames(), made.size());
    EXPECT_FLOAT_EQ(later->length(), whole->length());
    EXPECT_EQ(later->name, "music");

    // Played through the mixer, looping over the seam at half rate: the same frames as the whole clip.
    auto heard = [](std::shared_ptr<const engine::AudioClip> clip) {
        // At twice the clip's rate every sample takes two output frames. The buffer therefore
        // holds one full lap and 2500 samples of the next, which takes the comparison across the
        // seam.
        engine::Mixer m(soundgen::kRate * 2);
        m.Start(1, std::move(clip), 0.8f, true);
        std::vector<float> out(2 * LongFrames() + 5000);
        m.Mix(out);
        return out;
    };
    // Compared without a tolerance: decoding later has to give the very same samples, and mixing
    // them the same way gives the same output.
    EXPECT_EQ(heard(later), heard(whole));
    EXPECT_TRUE(later->pending_->done()) << "the first play decodes it";
    EXPECT_EQ(later->Samples(), whole->samples);

    const auto effect = engine::LoadOgg(soundgen::EncodeOgg(Tone(4000, 500), false), "beep", error);
    ASSERT_TRUE(effect) << error;
    EXPECT_FALSE(effect->pending_) << "a short sound is decoded at once";
    EXPECT_EQ(effect->samples.size(), 4000u);
}

TEST(OggCodecTest, ALongSoundDamagedPastItsHeadersSaysSoOnceAtItsFirstPlayAndIsSilent) {
    // A second stream chained on at another rate: the headers read well, the decoding refuses it.
    std::vector<std::uint8_t> bytes = soundgen::EncodeOgg(Tone(LongFrames(), 441), false);
    const std::vector<std::uint8_t> other = soundgen::EncodeOgg(Tone(4000, 500), false, 44100, soundgen::kOggQuality, 2);
    // The added stream comes after the whole first one, so loading still finds good headers and
    // succeeds.
    bytes.insert(bytes.end(), other.begin(), other.end());
    std::string error;
    auto clip = engine::LoadOgg(bytes, "music/home", error);
    ASSERT_TRUE(clip) << error;
    ASSERT_TRUE(clip->pending_);
    // The capture has to be in place before the first Start, because that call sets off the
    // decoding and with it the message.
    engine::LogCapture log;
    engine::Mixer m;
    m.Start(1, clip, 1, true);
    EXPECT_EQ(m.voiceCount(), 0u) << "nothing to play";
    // Starting the same clip again under another id must not add a second line, so the failed
    // decoding has to be remembered with the clip and not with the voice.
    m.Start(2, clip, 1, true);
    ASSERT_EQ(log.Lines().size(), 1u) << "said once";
    EXPECT_TRUE(log.Contains("sound 'music/home': the sample rate changes inside the file")) << log.Lines()[0];
    EXPECT_GT(clip->length(), 8.0f) << "its length stays what the header said";
}

}  // namespace
}  // namespace salon::testing::audio
