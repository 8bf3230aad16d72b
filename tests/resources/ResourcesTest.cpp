#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "game/hair/HairPaths.hpp"
#include "platform/audio/OggCodec.hpp"
#include "platform/audio/WavCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::resources {
namespace {

namespace fs = std::filesystem;

// Counts log lines containing the fragment; a line counts once even if the fragment occurs in it
// twice.
int LinesWith(const Recorder& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.Of(Recorder::Kind::Log).begin(), log.Of(Recorder::Kind::Log).end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

// A small asset tree: one picture, one clip, one font, one damaged clip.
class ResourcesTest : public ::testing::Test {
protected:
    prefs::TempDir dir;
    engine::AudioClip beep;

    void SetUp() override {
        const fs::path root = dir.Path();
        fs::create_directories(root / "fx");
        fs::create_directories(root / "sounds");
        fs::create_directories(root / "fonts");
        // The files are copied under new names, so the paths in the tests do not depend on the
        // real asset names. copy_file throws if its source is absent, so these tests need the
        // DejaVu font installed at this place.
        fs::copy_file(fs::path(SALON_ASSET_DIR) / (std::string(salon::sprites::kHairBit) + ".png"), root / "fx/bit.png");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root / "fonts/ui.ttf");
        beep.sampleRate = 11025;
        beep.samples = {0.5f, -0.5f, 0.25f};
        std::string error;
        // A fatal failure in SetUp keeps the test body from running against an incomplete tree.
        ASSERT_TRUE(engine::WriteWavFile(root / "sounds/beep.wav", beep, error)) << error;
        // The tags sit where a WAV header has them, but no valid chunk follows, so the file exists
        // and fails only when decoded. The temporary stream closes at the end of the statement,
        // which flushes the file.
        std::ofstream(root / "sounds/bad.wav") << "RIFF....WAVEnot really";
    }
};

TEST_F(ResourcesTest, EachTypeLoadsFromItsOwnFileOnceAndIsShared) {
    engine::Resources res(dir.Path());
    auto sprite = res.Load<engine::Sprite>("fx/bit");
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->rect.w, 0);
    // Comparing the returned pointers shows that the very same object came back, not an equal
    // copy.
    EXPECT_EQ(res.Load<engine::Sprite>("fx/bit"), sprite) << "cached";
    EXPECT_EQ(res.LoadSprite("fx/bit"), sprite);

    auto clip = res.Load<engine::AudioClip>("sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 11025);
    ASSERT_EQ(clip->samples.size(), beep.samples.size());
    // The sample went through 16 bits, where one step is about 0.00003, so the tolerance leaves
    // room for roughly three steps.
    EXPECT_NEAR(clip->samples[1], -0.5f, 1e-4f);
    EXPECT_EQ(res.Load<engine::AudioClip>("sounds/beep"), clip);

    auto font = res.Load<engine::Font>("fonts/ui");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->bytes.size(), fs::file_size(dir.Path() / "fonts/ui.ttf"));
    EXPECT_EQ(res.Load<engine::Font>("fonts/ui"), font);
}

TEST_F(ResourcesTest, AMissingOrDamagedFileIsNamedOnceAndGivesNothing) {
    Recorder log{Recorder::CapturingLog{}};
    engine::Resources res(dir.Path());
    // The picture's path names no clip: types do not share files.
    for (int i = 0; i < 3; ++i) {
        // Asking three times while expecting one line per path below shows that a failure is
        // remembered as well as a success.
        EXPECT_EQ(res.Load<engine::AudioClip>("fx/bit"), nullptr);
        EXPECT_EQ(res.Load<engine::Font>("fonts/none"), nullptr);
        EXPECT_EQ(res.Load<engine::AudioClip>("sounds/bad"), nullptr);
    }
    EXPECT_EQ(LinesWith(log, "fx/bit.wav"), 1);
    EXPECT_EQ(LinesWith(log, "fonts/none"), 1);
    EXPECT_EQ(LinesWith(log, "sounds/bad"), 1);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "sound 'sounds/bad'"));
    // The failed sound and the picture share a path, so results must be kept per type and not by
    // path alone.
    EXPECT_NE(res.Load<engine::Sprite>("fx/bit"), nullptr) << "a failed clip does not hide the picture";
}

TEST_F(ResourcesTest, OggIsPreferredToWavAndFontsComeFromTheSystemWhenTheTreeHasNone) {
    Recorder log{Recorder::CapturingLog{}};
    const fs::path fonts = dir.Path() / "system";
    fs::create_directories(fonts);
    fs::copy_file(dir.Path() / "fonts/ui.ttf", fonts / "Plain.ttf");
    fs::copy_file(fs::path(SALON_ASSET_DIR) / "sounds/click.ogg", dir.Path() / "sounds/beep.ogg");
    // The first font directory does not exist and has to be passed over without ending the search.
    engine::Resources res(dir.Path(), {dir.Path() / "none", fonts});
    auto clip = res.Load<engine::AudioClip>("sounds/beep");
    ASSERT_NE(clip, nullptr);
    // The WAV holds just three samples, so a different length shows which file was read.
    EXPECT_NE(clip->samples.size(), beep.samples.size()) << "the Ogg file, not the WAV beside it";

    // The tree has no such font; the match is Plain.ttf directly inside the system directory,
    // without the "fonts" part of the path.
    auto font = res.Load<engine::Font>("fonts/Plain");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->bytes.size(), fs::file_size(fonts / "Plain.ttf"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, (fonts / "Plain.ttf").string()));
    EXPECT_EQ(res.Load<engine::Font>("fonts/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "fonts-dejavu-core")) << "says what to install";
}

// A listing reads nothing: what is in memory is handed out, the rest given as null, and each is
// noted once (type and path; not what is known to be missing); loading the noted files later
// fills the cache as loads would, reading only what was not in memory.
TEST_F(ResourcesTest, AListingNotesWhatIsNotInMemoryAndReadsNothing) {
    Recorder log{Recorder::CapturingLog{}};
    engine::Resources res(dir.Path());
    auto held = res.Load<engine::AudioClip>("sounds/beep");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(res.Load<engine::Font>("fonts/none"), nullptr);  // known missing
    const uint64_t read = res.filesRead();

    res.BeginListing();
    EXPECT_EQ(res.Load<engine::AudioClip>("sounds/beep"), held);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(res.LoadSprite("fx/bit"), nullptr);
        EXPECT_EQ(res.Load<engine::Font>("fonts/ui"), nullptr);
        EXPECT_EQ(res.Load<engine::Font>("fonts/none"), nullptr);
    }
    EXPECT_EQ(res.Load<engine::AudioClip>("fx/bit"), nullptr) << "same path, other type";
    const auto wanted = res.EndListing();
    EXPECT_EQ(res.filesRead(), read);
    using Kind = engine::Resources::Wanted::Kind;
    EXPECT_EQ(wanted, (std::vector<engine::Resources::Wanted>{{Kind::Clip, "sounds/beep"},
                                                              {Kind::Sprite, "fx/bit"},
                                                              {Kind::Font, "fonts/ui"},
                                                              {Kind::Clip, "fx/bit"}}));
    EXPECT_EQ(LinesWith(log, "fx/bit"), 0) << "a listing complains of nothing";

    for (const auto& file : wanted) res.LoadWanted(file);
    EXPECT_EQ(res.LoadWanted(wanted[0]), held) << "from memory";
    EXPECT_EQ(res.filesRead(), read + 3);
    auto sprite = res.LoadSprite("fx/bit");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(res.filesRead(), read + 3) << "read once, when its turn came";
    EXPECT_EQ(res.Load<engine::AudioClip>("fx/bit"), nullptr) << "a clip that is not there stays missing";
}

// What a load would decode then and there: a picture's pixels from its header, nothing for one in
// memory, missing, damaged or read ahead, nor for other kinds.
TEST_F(ResourcesTest, APicturesPixelsToDecodeComeFromItsHeaderUntilItIsInMemory) {
    fs::copy_file(fs::path(SALON_ASSET_DIR) / "salon/backdrop.png", dir.Path() / "fx/back.png");
    std::ofstream(dir.Path() / "fx/bad.png") << "not a picture at all, not even close";
    engine::Resources res(dir.Path());
    using Kind = engine::Resources::Wanted::Kind;
    const engine::Resources::Wanted back{Kind::Sprite, "fx/back"};
    // Its size from a reading of its own: the sprite is held while it is looked at.
    const auto decoded = engine::Resources(dir.Path()).LoadSprite("fx/back");
    ASSERT_TRUE(decoded && decoded->texture);
    EXPECT_EQ(res.PixelsToDecode(back),
              static_cast<uint64_t>(decoded->texture->width()) * static_cast<uint64_t>(decoded->texture->height()));
    EXPECT_EQ(res.PixelsToDecode({Kind::Sprite, "fx/none"}), 0u);
    EXPECT_EQ(res.PixelsToDecode({Kind::Sprite, "fx/bad"}), 0u);
    EXPECT_EQ(res.PixelsToDecode({Kind::Clip, "sounds/beep"}), 0u);
    auto held = res.LoadWanted(back);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(res.PixelsToDecode(back), 0u) << "in memory";
    engine::Resources ahead(dir.Path());
    ahead.Prefetch(std::vector<engine::Resources::Wanted>{back});
#ifndef SALON_NO_THREADS
    EXPECT_EQ(ahead.PixelsToDecode(back), 0u) << "on its way";
#else
    EXPECT_GT(ahead.PixelsToDecode(back), 0u) << "no threads: read at its load";
#endif
}

// Read ahead on worker threads, the files come out as plain loads give them, each counted once;
// what is in memory, known missing or already on its way is not started again; a file that cannot
// be read is named at its load, once, as without the read-ahead.
TEST_F(ResourcesTest, PrefetchedFilesLoadAsPlainLoadsAndFailuresAreNamedAtTheLoad) {
    Recorder log{Recorder::CapturingLog{}};
    fs::copy_file(fs::path(SALON_ASSET_DIR) / "salon/backdrop.png", dir.Path() / "fx/back.png");
    engine::Resources plain(dir.Path());
    engine::Resources res(dir.Path());
    EXPECT_EQ(res.Load<engine::Font>("fonts/none"), nullptr);  // known missing
    using Kind = engine::Resources::Wanted::Kind;
    const std::vector<engine::Resources::Wanted> files = {
        {Kind::Sprite, "fx/bit"}, {Kind::Sprite, "fx/back"}, {Kind::Clip, "sounds/beep"}, {Kind::Clip, "sounds/bad"},
        {Kind::Sprite, "fx/none"}, {Kind::Font, "fonts/ui"}, {Kind::Font, "fonts/none"}};
    res.Prefetch(files);
    res.Prefetch(files);  // nothing starts twice
#ifndef SALON_NO_THREADS
    EXPECT_EQ(res.prefetching(), 5u) << "fonts are read at their load";
#endif
    const uint64_t before = res.filesRead();
    // Taken in another order than started.
    auto clip = res.Load<engine::AudioClip>("sounds/beep");
    auto back = res.LoadSprite("fx/back");
    auto bit = res.LoadWanted(files[0]);
    ASSERT_TRUE(clip && back && bit);
    EXPECT_EQ(std::static_pointer_cast<const engine::Sprite>(bit)->texture->Pixels(),
              plain.LoadSprite("fx/bit")->texture->Pixels());
    EXPECT_EQ(back->texture->Pixels(), plain.LoadSprite("fx/back")->texture->Pixels());
    EXPECT_EQ(back->pivot, plain.LoadSprite("fx/back")->pivot);
    EXPECT_EQ(clip->samples, plain.Load<engine::AudioClip>("sounds/beep")->samples);
    EXPECT_EQ(res.LoadSprite("fx/back"), back) << "then from memory";
    EXPECT_EQ(res.filesRead(), before + 3);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(res.Load<engine::AudioClip>("sounds/bad"), nullptr);
        EXPECT_EQ(res.LoadSprite("fx/none"), nullptr);
    }
    EXPECT_EQ(LinesWith(log, "sounds/bad"), 1);
    EXPECT_EQ(LinesWith(log, "fx/none"), 1);
    EXPECT_EQ(res.prefetching(), 0u);
    res.Prefetch(files);
    EXPECT_EQ(res.prefetching(), 0u) << "all in memory or known missing";

    // Read ahead for a scene that never comes, then let go: a later load reads the file itself.
    back.reset();
    res.ReleaseUnused();
    res.Prefetch(files);
    res.ReleaseUnused();
    EXPECT_EQ(res.prefetching(), 0u);
    const uint64_t again = res.filesRead();
    ASSERT_NE(res.LoadSprite("fx/back"), nullptr);
    EXPECT_EQ(res.filesRead(), again + 1);
}

// Music loads with its length only and is decoded on a worker, nobody waiting, to the samples a
// whole decoding gives.
TEST_F(ResourcesTest, ALongClipLoadsAtOnceAndIsDecodedInTheBackground) {
    const fs::path music = fs::path(SALON_ASSET_DIR) / "sounds/music_home.ogg";
    fs::copy_file(music, dir.Path() / "sounds/tune.ogg");
    engine::Resources res(dir.Path());
    auto clip = res.Load<engine::AudioClip>("sounds/tune");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->pending_);
    std::string error;
    const auto whole = engine::ReadOggFile(music, "sounds/tune", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(clip->frames(), whole->samples.size()) << "the length is known before the samples";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!clip->pending_->done() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(clip->pending_->done()) << "decoded without anyone asking";
    EXPECT_EQ(clip->Samples(), whole->samples);
}

TEST(ResourcesAssetTree, TheInterfaceFontIsFound) {
    engine::Resources res(SALON_ASSET_DIR);
    // Uses the project's real asset directory instead of the temporary tree, so it fails if the
    // interface font's path no longer resolves.
    auto font = res.Load<engine::Font>(salon::fonts::kUi);
    ASSERT_NE(font, nullptr);
    // A TrueType file starts with version 1.0.
    const std::vector<std::uint8_t> head(font->bytes.begin(), font->bytes.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

// Where the program looks for its assets from its own folder, for each way it can be laid out.
TEST(ResourcesDefaultRoot, FindsTheTreeBesideABuildOrAnInstalledProgram) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;  // made under the temporary root
        const char* expected;              // relative to it
    };
    const Case cases[] = {
        {"next to the program", {"prefix/bin/assets", "prefix/share/salon"}, "prefix/bin/assets"},
        {"a build tree, one folder up", {"prefix/bin", "prefix/assets", "prefix/share/salon"}, "prefix/assets"},
        {"installed in <prefix>/bin", {"prefix/bin", "prefix/share/salon"}, "prefix/share/salon"},
        {"nothing anywhere: named where it was looked for first", {"prefix/bin"}, "prefix/bin/assets"},
    };
    unsetenv("SALON_ASSET_DIR");
    for (const Case& c : cases) {
        prefs::TempDir dir;
        for (const char* f : c.folders) fs::create_directories(dir.Path() / f);
        EXPECT_EQ(engine::Resources::DefaultRoot(dir.Path() / "prefix/bin"), dir.Path() / c.expected) << c.name;
    }
    prefs::TempDir dir;
    fs::create_directories(dir.Path() / "prefix/bin/assets");
    setenv("SALON_ASSET_DIR", "/elsewhere/assets", 1);
    EXPECT_EQ(engine::Resources::DefaultRoot(dir.Path() / "prefix/bin"), fs::path("/elsewhere/assets"))
        << "the environment wins over any tree beside the program";
    unsetenv("SALON_ASSET_DIR");
}

}  // namespace
}  // namespace salon::testing::resources
