/*
 * Checks PNG encoding and decoding, first in memory and then through files. Pictures go through
 * EncodePng and DecodePng, or SavePngFile and LoadPngFile, and are compared byte for byte. Bad
 * input comes from cutting or altering a good file, or from chunks assembled by hand so that the
 * header and the data disagree while the checksums still match. For refusals the tests also read
 * the captured log, which must name the picture or file concerned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "tests/render/PixelTestUtil.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::render {
namespace {
using namespace engine;

namespace fs = std::filesystem;

// Every byte value in every channel, including partly transparent colours.
Texture2D Gradient(int w, int h) {
    Texture2D t(w, h);
    auto& px = t.Pixels();
    // Bytes 0 to 3 are 0, 37, 74 and 111, and byte 4 is 148 + 1 = 149. The i / 4 term grows by one
    // per pixel, so the channels do not just repeat a fixed step.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + i / 4) & 0xFF);
    t.Apply();
    return t;
}

class PngFileTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, emptied before the run and not after it, so the
    // output can be looked at later. The folder is not created here; a test makes it or leaves
    // that to SavePngFile.
    void SetUp() override {
        dir = fs::path(SALON_BINARY_DIR) / "test-output" / "png" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST(PngTest, RoundTripKeepsEveryByteIncludingAlpha) {
    // Both encoder modes must be lossless; they may differ in the bytes they produce, not in the
    // pixels.
    for (bool fast : {false, true}) {
        const Texture2D source = Gradient(33, 17);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodePng(source, bytes, fast));
        auto decoded = DecodePng(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width(), 33);
        EXPECT_EQ(decoded->height(), 17);
        EXPECT_EQ(decoded->Pixels(), source.Pixels()) << "fast=" << fast;
    }
}

TEST(PngTest, BadDataIsRefusedWithOneLineNamingIt) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(EncodePng(Gradient(64, 64), good));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> damaged = good;
    // Starts beyond the 8-byte signature and the 25-byte IHDR chunk and stops before the 12-byte
    // IEND chunk, so the file still looks like a PNG and the fault lies in between.
    for (size_t i = 60; i < damaged.size() - 20; i += 7) damaged[i] ^= 0x5A;
    const std::vector<uint8_t> notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    // Just the signature, with no chunk after it.
    const std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);

    const std::pair<const char*, const std::vector<uint8_t>*> cases[] = {
        {"truncated", &truncated}, {"damaged", &damaged}, {"notpng", &notPng}, {"header", &headerOnly}};
    for (const auto& [label, data] : cases) {
        // A new capture for each case, so the count of one line is not mixed with the case before.
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(DecodePng(*data, label)) << label;
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u) << label;
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, label)) << log.Of(Recorder::Kind::Log)[0];
    }
    Recorder log{Recorder::CapturingLog{}};
    EXPECT_FALSE(DecodePng({}, "nothing"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "nothing"));
}

// Appends one PNG chunk: body length, four-letter type, body, checksum. Numbers are stored high
// byte first, so a length of 13 becomes 00 00 00 0D.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    const auto put32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
    };
    put32(static_cast<uint32_t>(body.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    // The checksum covers type and body but not the length, hence the start at typeAt.
    put32(static_cast<uint32_t>(crc32(0, &png[typeAt], static_cast<uInt>(png.size() - typeAt))));
}

// A well-formed file whose header claims w x h RGBA pixels but whose data holds one short row.
std::vector<uint8_t> Claiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(static_cast<uint8_t>(v >> shift));
    // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    AppendChunk(png, "IHDR", ihdr);
    // One filter byte plus four pixels of four bytes: 17 bytes, exactly one row of a 4 x 1
    // picture.
    const std::vector<uint8_t> row(17, 0);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(row.size())));
    // compress takes the buffer's capacity here and leaves the packed size in its place, which the
    // resize below trims to.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    EXPECT_EQ(compress(packed.data(), &packedSize, row.data(), static_cast<uLong>(row.size())), Z_OK);
    packed.resize(packedSize);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

TEST(PngTest, AHeaderPromisingMoreThanTheDataHoldsIsRefusedUpFront) {
    // Two separate refusals. The first four are turned down for their size alone. 4096 x 4096
    // passes that check, while one more row does not, and then fails because so little data cannot
    // fill it. 720 x 1200 is an ordinary size but needs 1200 * (1 + 720 * 4) = 3,457,200 bytes of
    // rows.
    const struct {
        uint32_t w, h;
        const char* why;
    } cases[] = {
        {8192, 8192, "unusable size"},  // 256 MiB of pixels from a file of some 70 bytes
        {8193, 1, "unusable size"},
        {1, 8193, "unusable size"},
        {4096, 4097, "unusable size"},  // each side allowed, the area not
        {4096, 4096, "cannot hold"},
        {720, 1200, "cannot hold"},
    };
    for (const auto& c : cases) {
        const std::string label = "claims-" + std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(label);
        const std::vector<uint8_t> png = Claiming(c.w, c.h);
        // The signature and chunk framing take 57 bytes with the header's body; the rest is the
        // packed row.
        EXPECT_LT(png.size(), 80u);
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(DecodePng(png, label));
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, label)) << log.Of(Recorder::Kind::Log)[0];
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, c.why)) << log.Of(Recorder::Kind::Log)[0];
    }
    // The same file with the size its data does hold decodes.
    Recorder log{Recorder::CapturingLog{}};
    // Shows that the refusals above come from the claimed sizes and not from a mistake in the
    // hand-made chunks.
    auto small = DecodePng(Claiming(4, 1), "small");
    ASSERT_TRUE(small) << (log.Of(Recorder::Kind::Log).empty() ? "" : log.Of(Recorder::Kind::Log)[0]);
    EXPECT_EQ(small->width(), 4);
}

TEST(PngTest, TheMostCompressiblePictureStillDecodes) {
    // All zero bytes compress close to deflate's limit: the plausibility bound must not refuse them.
    Texture2D flat(2048, 2048);
    std::vector<uint8_t> bytes;
    // The rows come to 2048 * (1 + 2048 * 4) = 16,779,264 bytes. Deflate reaches about 1032 to 1
    // at best, so the file may be little more than 16 KB.
    ASSERT_TRUE(EncodePng(flat, bytes));
    auto decoded = DecodePng(bytes, "flat");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixels(), flat.Pixels());
}

TEST(PngTest, EmptyTextureIsNotEncoded) {
    Recorder log{Recorder::CapturingLog{}};
    // Filled beforehand to show that a failed encode clears the output and leaves no old bytes for
    // a caller to use.
    std::vector<uint8_t> bytes{1, 2, 3};
    Texture2D empty;
    empty.name = "blank";
    EXPECT_FALSE(EncodePng(empty, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "blank"));
}

TEST_F(PngFileTest, SaveThenLoadLeavesOnlyTheFinishedFile) {
    Texture2D source = Gradient(20, 10);
    const fs::path file = dir / "photos" / "look.png";
    // The photos folder does not exist yet, so saving has to create the missing parents.
    ASSERT_TRUE(SavePngFile(source, file));
    // Saving again replaces the file in one step.
    source.SetPixel(0, 0, {1, 0, 0, 1});
    ASSERT_TRUE(SavePngFile(source, file));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left behind";

    auto loaded = LoadPngFile(file);
    ASSERT_TRUE(loaded);
    // The loaded texture is named after the file, without folder or extension.
    EXPECT_EQ(loaded->name, "look");
    EXPECT_EQ(loaded->Pixels(), source.Pixels());
}

TEST_F(PngFileTest, MissingOrTruncatedFilesAreRefusedByName) {
    // A folder with a .png name exists but is not a regular file, so a check for existence alone
    // would not stop it.
    fs::create_directories(dir / "folder.png");
    for (const fs::path& bad : {dir / "absent.png", dir / "folder.png", fs::path("/dev/zero")}) {
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(LoadPngFile(bad));  // /dev/zero would never end: refused unread
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, bad.string())) << log.Of(Recorder::Kind::Log)[0];
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(Gradient(40, 40), bytes));
    const fs::path cut = dir / "cut.png";
    // The temporary stream closes at the end of this statement, so the 100 bytes are on disk
    // before the load. They include the complete header, so the picture is refused for its missing
    // data.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 100);
    Recorder log{Recorder::CapturingLog{}};
    EXPECT_FALSE(LoadPngFile(cut));
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "cut.png"));
}

TEST_F(PngFileTest, UnwritablePlaceFailsWithALine) {
    fs::create_directories(dir);
    // A regular file used as a parent folder: nothing can be created below it, whatever rights the
    // user has.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "x";
    Recorder log{Recorder::CapturingLog{}};
    EXPECT_FALSE(SavePngFile(Gradient(2, 2), blocker / "inside.png"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "inside.png"));
}

}  // namespace
}  // namespace salon::testing::render
