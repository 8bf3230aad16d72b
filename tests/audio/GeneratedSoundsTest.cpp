#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if __has_include("platform/audio/WavCodec.hpp")
#include "platform/audio/WavCodec.hpp"
#define SALON_HAS_WAV_CODEC 1
#endif
#include "tools/soundgen/Catalog.hpp"
#include "tools/soundgen/WavWriter.hpp"

// Beside the type, where GoogleTest looks for it: a failing sound is named by its path.
namespace soundgen {
void PrintTo(const SoundRecipe& recipe, std::ostream* os) { *os << recipe.path; }
}  // namespace soundgen

namespace salon::testing::audio {
namespace {
using namespace soundgen;

std::filesystem::path FileOf(const SoundRecipe& recipe) {
    return std::filesystem::path(SALON_ASSET_DIR) / (std::string(recipe.path) + ".wav");
}

double Db(double ratio) { return 20 * std::log10(ratio); }

// The built file as the game will read it, after checking it is exactly the canonical 16-bit mono
// layout our writer promises (so anything else fails here rather than in the game).
struct Loaded {
    bool ok = false;
    std::vector<std::int16_t> pcm;
    Signal samples;
};
Loaded Load(const std::filesystem::path& file) {
    Loaded out;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 46 || (bytes.size() - 44) % 2 != 0) return out;
    const auto frames = static_cast<std::uint32_t>((bytes.size() - 44) / 2);
    if (!std::equal(bytes.begin(), bytes.begin() + 44, WavHeader(frames).begin())) return out;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
        out.pcm.push_back(v);
        out.samples.push_back(static_cast<float>(v) / 32767.0f);
    }
    out.ok = true;
    return out;
}


// A click is a burst of highs the sound itself never has. Above 8 kHz: the loudest moment where
// the end meets the start, against the loudest anywhere inside the loop.
double SeamClick(const Signal& s) {
    auto highs = [](const Signal& in) {
        Signal out = in;
        for (int pass = 0; pass < 3; ++pass) Apply(out, Biquad::HighPass(8000));
        return out;
    };
    const size_t edge = 512;
    const Signal inside = highs(s);
    double insideMax = 0;
    for (size_t i = edge; i < inside.size(); ++i) insideMax = std::max(insideMax, static_cast<double>(std::fabs(inside[i])));
    Signal seam(s.end() - static_cast<long>(edge), s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + static_cast<long>(edge));
    const Signal seamHighs = highs(seam);
    double seamMax = 0;
    for (size_t i = edge / 2; i < seamHighs.size(); ++i) seamMax = std::max(seamMax, static_cast<double>(std::fabs(seamHighs[i])));
    return seamMax / std::max(insideMax, 1e-9);
}

TEST(SeamCheckTest, ALoopCutAnywhereElseClicks) {
    for (const SoundRecipe& recipe : Sounds()) {
        if (recipe.kind == Kind::Effect) continue;
        const Signal whole = Render(recipe);
        const Signal cut(whole.begin() + static_cast<long>(whole.size() / 3), whole.end());
        EXPECT_LT(SeamClick(whole), 1.5) << recipe.path;
        EXPECT_GT(SeamClick(cut), 1.5) << recipe.path << " cut at a third still passes: the check is blind";
    }
}

class GeneratedSoundsTest : public ::testing::TestWithParam<SoundRecipe> {
protected:
    void SetUp() override {
        sound = Load(FileOf(GetParam()));
        ASSERT_TRUE(sound.ok) << FileOf(GetParam()) << " is missing or not 22050 Hz mono 16-bit PCM";
    }
    Loaded sound;
    double seconds() const { return static_cast<double>(sound.samples.size()) / kRate; }
};

TEST_P(GeneratedSoundsTest, TheFileIsWhatTheGeneratorMakesEveryTime) {
    EXPECT_EQ(sound.pcm, ToPcm16(Render(GetParam())));
}

#ifdef SALON_HAS_WAV_CODEC
TEST_P(GeneratedSoundsTest, TheGamesOwnReaderDecodesIt) {
    std::string error;
    auto clip = engine::ReadWavFile(FileOf(GetParam()), GetParam().path, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->sampleRate, kRate);
    ASSERT_EQ(clip->samples.size(), sound.samples.size());
    for (size_t i = 0; i < clip->samples.size(); ++i) ASSERT_NEAR(clip->samples[i], sound.samples[i], 1e-4f) << i;
}
#endif

TEST_P(GeneratedSoundsTest, LengthLevelAndHeadroomFitItsKind) {
    const Kind kind = GetParam().kind;
    const Level level = LevelOf(kind);
    EXPECT_LT(Peak(sound.samples), 0.95f) << "below full scale";
    const double loudness = Loudness(sound.samples, level.window);
    EXPECT_NEAR(Db(loudness / level.loudness), 0.0, 2.0) << "loudness " << Db(loudness) << " dBFS";
    switch (kind) {
    case Kind::Effect: EXPECT_LT(seconds(), 1.0); break;
    case Kind::Loop: EXPECT_GE(seconds(), 1.5); break;
    case Kind::Music:
        EXPECT_GE(seconds(), 20.0);
        EXPECT_LE(seconds(), 30.0);
        EXPECT_LT(Db(loudness / LevelOf(Kind::Effect).loudness), -6.0) << "music sits under the effects";
        break;
    }
}

TEST_P(GeneratedSoundsTest, NoHarshHighs) {
    Signal high = sound.samples;
    Apply(high, Biquad::HighPass(7000));
    Apply(high, Biquad::HighPass(7000));
    const double share = Rms(high, 0, high.size()) / Rms(sound.samples, 0, sound.samples.size());
    EXPECT_LT(Db(share), -30.0) << "energy above 7 kHz";
}

TEST_P(GeneratedSoundsTest, EdgesDoNotClick) {
    const Signal& s = sound.samples;
    if (GetParam().kind == Kind::Effect) {
        // Soft in and out: silence at both ends, and no step in the first milliseconds.
        EXPECT_LT(std::fabs(s.front()), 0.003f);
        EXPECT_LT(std::fabs(s.back()), 0.003f);
        for (size_t i = 0; i < Frames(0.001); ++i) ASSERT_LT(std::fabs(s[i]), 0.05f) << "frame " << i;
        return;
    }
    EXPECT_LT(SeamClick(s), 1.5) << "the end does not run smoothly into the start";
    if (GetParam().kind == Kind::Loop) {
        const size_t edge = Frames(0.05);
        const double head = Rms(s, 0, edge), tail = Rms(s, s.size() - edge, edge);
        EXPECT_NEAR(Db(head / tail), 0.0, 2.0) << "the level jumps at the seam";
    }
}

std::string NameOf(const ::testing::TestParamInfo<SoundRecipe>& info) {
    std::string name = std::filesystem::path(info.param.path).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySound, GeneratedSoundsTest, ::testing::ValuesIn(Sounds()), NameOf);

TEST(WavWriterTest, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    const auto dir = std::filesystem::temp_directory_path() / ("soundgen-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "plain").put('x');
    std::string error;
    EXPECT_FALSE(WriteWav(dir / "plain" / "click.wav", Signal(10, 0.1f), error));
    EXPECT_NE(error.find("click.wav"), std::string::npos) << error;

    // A good write replaces an older file whole.
    const auto good = dir / "drop.wav";
    ASSERT_TRUE(WriteWav(good, Signal(100, 0.5f), error)) << error;
    ASSERT_TRUE(WriteWav(good, Signal(3, -0.25f), error)) << error;
    const Loaded back = Load(good);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.pcm, (std::vector<std::int16_t>(3, -8192)));
    EXPECT_FALSE(std::filesystem::exists(dir / "drop.wav.partial"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace salon::testing::audio
