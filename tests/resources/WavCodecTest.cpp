/*
 * Feeds hand-built WAV files to the decoder and checks the samples it returns or the reason it
 * gives for refusing. Build turns a WavFields, whose defaults describe a valid mono file, into
 * bytes, and a test alters only the fields it is about. Put and Tag are the primitives beneath it.
 * One test goes the other way, encoding a clip and decoding it again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/WavCodec.hpp"

namespace salon::testing::resources {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low n bytes, least significant first, as WAV requires: 22050 in 4 bytes becomes 22 56
// 00 00 in hex. n must not exceed 4, since a shift of 32 or more is undefined for this type.
void Put(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without the terminator, so a shorter name needs padding, as "fmt
// " has.
void Tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A WAV file built field by field, so each test can break exactly one thing.
struct WavFields {
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    bool withFmt = true;
    std::uint32_t fmtSize = 16;
    std::uint16_t format = 1, channels = 1, bits = 16;
    std::uint32_t rate = 22050;
    int blockAlign = -1;  // -1: channels * 2
    bool withData = true;
    std::vector<std::int16_t> samples = {0, 16384, -16384, 32767};
    int dataSizeExtra = 0;    // declared size beyond the bytes given
    bool junkChunkFirst = false;
};

Bytes Build(const WavFields& s) {
    Bytes b;
    Tag(b, s.riff);
    // A placeholder for the RIFF size, which is known only after everything else has been written.
    Put(b, 0, 4);
    Tag(b, s.wave);
    if (s.junkChunkFirst) {
        Tag(b, "LIST");
        // The declared size of 3 leaves out the pad byte. A reader that skips just 3 bytes would
        // land one byte early and miss the format chunk.
        Put(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, one pad byte
    }
    if (s.withFmt) {
        Tag(b, "fmt ");
        Put(b, s.fmtSize, 4);
        Put(b, s.format, 2);
        Put(b, s.channels, 2);
        Put(b, s.rate, 4);
        Put(b, s.rate * s.channels * 2u, 4);
        // A negative blockAlign means a consistent value is derived; zero or more is written as it
        // stands, so a wrong one can be forced.
        Put(b, static_cast<std::uint32_t>(s.blockAlign >= 0 ? s.blockAlign : s.channels * 2), 2);
        Put(b, s.bits, 2);
        // Sizes above 16 are filled up with zeros. A smaller size still leaves all 16 bytes in
        // place, so only the declared size is wrong.
        for (std::uint32_t i = 16; i < s.fmtSize; ++i) b.push_back(0);
    }
    if (s.withData) {
        Tag(b, "data");
        // The extra raises only the declared size; no bytes are added for it.
        Put(b, static_cast<std::uint32_t>(s.samples.size() * 2 + static_cast<size_t>(s.dataSizeExtra)), 4);
        for (std::int16_t v : s.samples) Put(b, static_cast<std::uint16_t>(v), 2);
    }
    // The RIFF size leaves out the tag and the size field themselves, hence the 8.
    const auto riffSize = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riffSize, 4);
    return b;
}

TEST(WavCodecTest, ReadsMonoAndFoldsStereoIntoMono) {
    std::string error;
    WavFields mono;
    mono.junkChunkFirst = true;  // other chunks before the sound are skipped
    auto clip = engine::DecodeWav(Build(mono), "beep", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->samples.size(), 4u);
    // 16384 / 32768 is exactly 0.5, so no wider tolerance is needed.
    EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[2], -0.5f);

    WavFields stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    stereo.samples = {16384, 0, -32768, -16384};  // two frames: left, right
    clip = engine::DecodeWav(Build(stereo), "pair", error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_EQ(clip->samples.size(), 2u);
    // A frame becomes the mean of its two channels: (16384 + 0) / 2 = 8192, or 0.25, and (-32768 -
    // 16384) / 2 = -24576, or -0.75.
    EXPECT_FLOAT_EQ(clip->samples[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->samples[1], -0.75f);
}

TEST(WavCodecTest, WhatItWritesReadsBackWithinOneStep) {
    engine::AudioClip clip;
    clip.sampleRate = 16000;
    clip.samples = {0.0f, 0.25f, -0.999f, 1.7f, -3.0f};  // the last two are clipped
    std::string error;
    auto back = engine::DecodeWav(engine::EncodeWav(clip), "again", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->sampleRate, 16000);
    const float expected[] = {0.0f, 0.25f, -0.999f, 1.0f, -1.0f};
    ASSERT_EQ(back->samples.size(), 5u);
    // The tolerance is two steps of 1/32768. It also covers full scale, where the largest 16-bit
    // value, 32767, falls just short of 1.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(back->samples[i], expected[i], 1.0f / 16384) << i;
}

TEST(WavCodecTest, RefusesWhatItCannotPlayAndSaysWhy) {
    struct Case {
        const char* what;
        WavFields config;
        const char* message;
    };
    std::vector<Case> cases;
    // Every case starts from valid fields and applies one change, so the expected message can be
    // traced to that change.
    auto add = [&](const char* what, const char* message, auto change) {
        WavFields s;
        change(s);
        cases.push_back({what, s, message});
    };
    add("not RIFF", "not a WAV file", [](WavFields& s) { s.riff = "RIFX"; });
    add("not WAVE", "not a WAV file", [](WavFields& s) { s.wave = "AVI "; });
    add("float samples", "not PCM", [](WavFields& s) { s.format = 3; });
    add("8-bit", "8-bit", [](WavFields& s) { s.bits = 8; });
    add("six channels", "6 channels", [](WavFields& s) { s.channels = 6; });
    add("silly rate", "sample rate", [](WavFields& s) { s.rate = 1000000; });
    // Mono 16-bit sound has blocks of 2 bytes, so 3 contradicts the other fields.
    add("wrong block size", "block size", [](WavFields& s) { s.blockAlign = 3; });
    add("short format", "format chunk too short", [](WavFields& s) { s.fmtSize = 8; });
    add("no format", "sound data before its format", [](WavFields& s) { s.withFmt = false; });
    add("no data", "no sound data", [](WavFields& s) { s.withData = false; });
    add("data past the end", "past the end", [](WavFields& s) { s.dataSizeExtra = 1000; });
    // Three 16-bit samples make 6 bytes, while a stereo frame takes 4, so the data stops in the
    // middle of the second frame.
    add("half a sample", "inside a sample", [](WavFields& s) {
        s.channels = 2;
        s.samples = {1, 2, 3};
    });
    for (const auto& c : cases) {
        // A fresh string per case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_EQ(engine::DecodeWav(Build(c.config), "bad", error), nullptr) << c.what;
        EXPECT_NE(error.find("sound 'bad'"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // Five bytes cannot even hold the 12-byte RIFF header, so the length has to be checked before
    // the tags are read.
    EXPECT_EQ(engine::DecodeWav(Bytes(5, 0), "tiny", error), nullptr);
    EXPECT_NE(error.find("not a WAV file"), std::string::npos);
}

TEST(WavCodecTest, RefusesAnOversizedFile) {
    // One byte over the limit and all zeros: the content would fail the tag check as well, so the
    // message expected below shows that the size is tested first.
    Bytes huge(engine::WavLimits::kMaxFileBytes + 1, 0);
    std::string error;
    EXPECT_EQ(engine::DecodeWav(huge, "long", error), nullptr);
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
}  // namespace salon::testing::resources
