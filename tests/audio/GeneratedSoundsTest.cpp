/*
 * These tests hold the built sound files to the catalogue that describes them. Rendering a recipe
 * again and encoding it must give the file's exact bytes, and the samples decoded by the engine
 * are then measured for length, loudness, highs and clean edges. The parameterised fixture loads
 * one recipe's file before each of its tests, and the measuring helpers take plain signals, so
 * rendered and decoded sound go through the same code. Two further tests stand apart: one proves
 * the seam measure can fail, the other covers writing files to disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/OggCodec.hpp"
#include "tools/soundgen/Catalog.hpp"
#include "tools/soundgen/OggWriter.hpp"

// Beside the type, where GoogleTest looks for it: a failing sound is named by its path.
namespace soundgen {
void PrintTo(const SoundRecipe& recipe, std::ostream* os) { *os << recipe.path; }
}  // namespace soundgen

namespace salon::testing::audio {
namespace {
using namespace soundgen;

// Recipe paths are relative to the asset folder and carry no extension, so it is added here.
std::filesystem::path FileOf(const SoundRecipe& recipe) {
    return std::filesystem::path(SALON_ASSET_DIR) / (std::string(recipe.path) + ".ogg");
}

// For amplitudes, hence 20 and not 10: a ratio of 2 is about +6 dB, and 0 gives minus infinity.
double Db(double ratio) { return 20 * std::log10(ratio); }


// A file that cannot be opened gives an empty vector, not an error, so a comparison with encoded
// bytes fails.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built file as the game will read it, through the game's own decoder.
struct Loaded {
    // Set last in Load, so rate and samples mean something only when this is true; otherwise error
    // holds the decoder's reason.
    bool ok = false;
    std::string error;
    int rate = 0;
    Signal samples;
};
Loaded Load(const std::filesystem::path& file) {
    Loaded out;
    auto clip = engine::ReadOggFile(file, file.filename().string(), out.error);
    if (!clip) return out;
    out.rate = clip->sampleRate;
    out.samples = clip->samples;
    out.ok = true;
    return out;
}

// The largest loudness difference, in dB, between what was made and what is heard, over 20 ms
// windows wherever the sound is not near silence. The codec may change the noise's fine grain,
// never how loud any moment is.
double EnvelopeDifference(const Signal& made, const Signal& heard) {
    const size_t window = Frames(0.02);
    double worst = 0;
    // Stops at the shorter signal and leaves out a tail of less than one window, so callers
    // compare the lengths themselves.
    for (size_t at = 0; at + window <= made.size() && at + window <= heard.size(); at += window) {
        const double a = Rms(made, at, window), b = Rms(heard, at, window);
        if (a < 0.003) continue;  // about -50 dBFS
        // From 0.1 down to 0.08 is a ratio of 0.8, or 1.9 dB. A moment that went fully silent
        // gives an infinite difference and fails any limit.
        worst = std::max(worst, std::fabs(Db(b / std::max(a, 1e-9))));
    }
    return worst;
}

// A click is a burst of highs the sound itself never has. Above 8 kHz: the loudest moment where
// the end meets the start, against the loudest anywhere inside the loop.
double SeamClick(const Signal& s) {
    // Works on a copy. Repeating the filter steepens its slope, so that strong lows just under the
    // cutoff do not pass for highs.
    auto highs = [](const Signal& in) {
        Signal out = in;
        for (int pass = 0; pass < 3; ++pass) Apply(out, Biquad::HighPass(8000));
        return out;
    };
    // Also the shortest signal this can take: the seam below is built from this many frames of
    // each end.
    const size_t edge = 512;
    const Signal inside = highs(s);
    double insideMax = 0;
    // The filter starts from rest, and its answer to the sudden first frames would look like a
    // click, so they are left out.
    for (size_t i = edge; i < inside.size(); ++i) insideMax = std::max(insideMax, static_cast<double>(std::fabs(inside[i])));
    // The last 512 frames followed by the first 512, as a repeating player would hear them; the
    // join is at index 512.
    Signal seam(s.end() - static_cast<long>(edge), s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + static_cast<long>(edge));
    const Signal seamHighs = highs(seam);
    double seamMax = 0;
    // Starting at 256 passes the filter's own start but still comes well before the join.
    for (size_t i = edge / 2; i < seamHighs.size(); ++i) seamMax = std::max(seamMax, static_cast<double>(std::fabs(seamHighs[i])));
    // About 1 means the seam is no sharper than the sound itself. The floor avoids dividing by
    // zero when the loop has no highs.
    return seamMax / std::max(insideMax, 1e-9);
}

TEST(SeamCheckTest, ALoopCutAnywhereElseClicks) {
    for (const SoundRecipe& recipe : Sounds()) {
        if (recipe.kind == Kind::Effect) continue;
        const Signal whole = Render(recipe);
        // Dropping the first third leaves an end that no longer leads into the start, which is the
        // fault SeamClick has to notice.
        const Signal cut(whole.begin() + static_cast<long>(whole.size() / 3), whole.end());
        EXPECT_LT(SeamClick(whole), 1.5) << recipe.path;
        EXPECT_GT(SeamClick(cut), 1.5) << recipe.path << " cut at a third still passes: the check is blind";
    }
}

class GeneratedSoundsTest : public ::testing::TestWithParam<SoundRecipe> {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the samples
    // without checking ok again.
    void SetUp() override {
        sound = Load(FileOf(GetParam()));
        ASSERT_TRUE(sound.ok) << sound.error;
        ASSERT_EQ(sound.rate, kRate);
    }
    Loaded sound;
    double seconds() const { return static_cast<double>(sound.samples.size()) / kRate; }
};

// Byte equality needs rendering and encoding to be deterministic, and the same loop flag as when
// the file was built. The length is asserted first because EnvelopeDifference would quietly ignore
// extra frames.
TEST_P(GeneratedSoundsTest, TheFileIsWhatTheGeneratorMakesEveryTimeAndSoundsLikeIt) {
    const Signal made = Render(GetParam());
    EXPECT_EQ(Bytes(FileOf(GetParam())), EncodeOgg(made, GetParam().kind != Kind::Effect)) << "the same bytes on every run";
    ASSERT_EQ(sound.samples.size(), made.size()) << "the reader gives back every frame, no padding";
    EXPECT_LT(EnvelopeDifference(made, sound.samples), 1.5);
}

TEST_P(GeneratedSoundsTest, LengthLevelAndHeadroomFitItsKind) {
    const Kind kind = GetParam().kind;
    const Level level = LevelOf(kind);
    EXPECT_LT(Peak(sound.samples), 0.95f) << "below full scale";
    const double loudness = Loudness(sound.samples, level.window);
    // Two dB either way allows a loudness from about 0.79 to 1.26 times the target of its kind.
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
    // A share of the whole, so it does not depend on how loud the file is: -30 dB is about 3% of
    // the amplitude.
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
    // Music is held to the click check alone; a loop must also have its first and last 50 ms about
    // equally loud.
    if (GetParam().kind == Kind::Loop) {
        const size_t edge = Frames(0.05);
        const double head = Rms(s, 0, edge), tail = Rms(s, s.size() - edge, edge);
        EXPECT_NEAR(Db(head / tail), 0.0, 2.0) << "the level jumps at the seam";
    }
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names. Folders are
// dropped, so two recipes may not share a file name.
std::string NameOf(const ::testing::TestParamInfo<SoundRecipe>& info) {
    std::string name = std::filesystem::path(info.param.path).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySound, GeneratedSoundsTest, ::testing::ValuesIn(Sounds()), NameOf);

TEST(OggWriterTest, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("soundgen-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A plain file where a folder is needed makes the write fail whatever rights the user has.
    std::ofstream(dir / "plain").put('x');
    std::string error;
    EXPECT_FALSE(WriteOgg(dir / "plain" / "click.ogg", Signal(10, 0.1f), false, error));
    EXPECT_NE(error.find("click.ogg"), std::string::npos) << error;

    // A good write replaces an older file whole.
    const auto good = dir / "drop.ogg";
    // Longer than the tone that follows, so anything left of it would show in the frame count.
    ASSERT_TRUE(WriteOgg(good, Signal(4000, 0.5f), false, error)) << error;
    Signal tone(3000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    ASSERT_TRUE(WriteOgg(good, tone, false, error)) << error;
    const Loaded back = Load(good);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.samples.size(), tone.size());
    EXPECT_LT(EnvelopeDifference(tone, back.samples), 1.0);
    EXPECT_FALSE(std::filesystem::exists(dir / "drop.ogg.partial"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace salon::testing::audio
