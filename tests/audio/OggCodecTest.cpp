/*
 * Sounds encoded by the generator's writer are decoded by the engine's reader, in memory, so both
 * sides are checked against each other. Loops must join at the seam, effects must keep their
 * length and place, and broken input must give a null clip with a reason. The last test goes
 * through file paths instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/OggCodec.hpp"
#include "tools/soundgen/OggWriter.hpp"

namespace salon::testing::audio {
namespace {

using soundgen::Signal;

// Starts at phase zero, so the tone joins up with itself only if it holds a whole number of
// cycles.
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
    ASSERT_EQ(clip->samples.size(), made.size());
    // The step from the last frame to the first is the made one, as it is between any two
    // neighbours: the coding noise runs on across the seam.
    auto stepError = [&](size_t to, size_t from) {
        return std::fabs((clip->samples[to] - clip->samples[from]) - (made[to] - made[from]));
    };
    float inside = 0;
    for (size_t i = 1; i < made.size(); ++i) inside = std::max(inside, stepError(i, i - 1));
    // Frame 0 after the last frame is the step a repeating player makes. It may be off by no more
    // than the worst step inside the clip.
    EXPECT_LE(stepError(0, made.size() - 1), inside) << "inside " << inside;
    float worst = 0;
    for (size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::fabs(made[i] - clip->samples[i]));
    EXPECT_LT(worst, 0.03f) << "a pure tone survives the codec nearly unchanged";
}

TEST(OggCodecTest, AnEffectStartsAndEndsWhereItWasMadeWithoutThePadding) {
    Signal made(3000, 0.0f);
    const Signal burst = Tone(1000, 600);
    // The burst fills frames 1000 to 1999, with 1000 silent frames on either side.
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
    EXPECT_GT(peak(1200, 1800), 0.25f);
    EXPECT_LT(peak(0, 700), 0.01f);
    EXPECT_LT(peak(2300, 3000), 0.01f);
}

TEST(OggCodecTest, BadFilesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = soundgen::EncodeOgg(Tone(4000, 500), false);
    // The cases below cut at byte 60 and garble from byte 40, so the file must be longer than
    // that.
    ASSERT_GT(good.size(), 200u);
    std::vector<std::uint8_t> garbled = good;
    // The first 40 bytes stay as they were, so the file still passes for Ogg and has to be refused
    // further in.
    for (size_t i = 40; i < garbled.size(); ++i) garbled[i] = static_cast<std::uint8_t>(i * 31);
    const std::string riff = "RIFF\x24\0\0\0WAVEfmt ";
    // The reason is a fragment to look for in the message, which leaves its full wording free. The
    // name given to the decoder, x, has to appear in some of them.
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

// Neither file exists, so both extensions must lead to a null clip and a message with the full
// path, not just the sound's name.
TEST(OggCodecTest, TheReaderGoesByTheExtensionAndNamesAMissingFile) {
    std::string error;
    EXPECT_EQ(engine::ReadSoundFile("/nonexistent/beep.ogg", "beep", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/beep.ogg"), std::string::npos) << error;
    EXPECT_EQ(engine::ReadSoundFile("/nonexistent/beep.wav", "beep", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/beep.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace salon::testing::audio
