#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "tests/render/PixelTestUtil.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every byte value in every channel, including partly transparent colours.
Texture2D Gradient(int w, int h) {
    Texture2D t(w, h);
    auto& px = t.Pixels();
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + i / 4) & 0xFF);
    t.Apply();
    return t;
}

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(SALON_BINARY_DIR) / "test-output" / "png" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST(PngTest, RoundTripKeepsEveryByteIncludingAlpha) {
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
    for (size_t i = 60; i < damaged.size() - 20; i += 7) damaged[i] ^= 0x5A;
    const std::vector<uint8_t> notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    const std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);

    const std::pair<const char*, const std::vector<uint8_t>*> cases[] = {
        {"truncated", &truncated}, {"damaged", &damaged}, {"notpng", &notPng}, {"header", &headerOnly}};
    for (const auto& [label, data] : cases) {
        LogCapture log;
        EXPECT_FALSE(DecodePng(*data, label)) << label;
        ASSERT_EQ(log.Lines().size(), 1u) << label;
        EXPECT_TRUE(log.Contains(label)) << log.Lines()[0];
    }
    LogCapture log;
    EXPECT_FALSE(DecodePng({}, "nothing"));
    EXPECT_TRUE(log.Contains("nothing"));
}

TEST(PngTest, EmptyTextureIsNotEncoded) {
    LogCapture log;
    std::vector<uint8_t> bytes{1, 2, 3};
    Texture2D empty;
    empty.name = "blank";
    EXPECT_FALSE(EncodePng(empty, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.Contains("blank"));
}

TEST_F(PngFileTest, SaveThenLoadLeavesOnlyTheFinishedFile) {
    Texture2D source = Gradient(20, 10);
    const fs::path file = dir / "photos" / "look.png";
    ASSERT_TRUE(SavePngFile(source, file));
    // Saving again replaces the file in one step.
    source.SetPixel(0, 0, {1, 0, 0, 1});
    ASSERT_TRUE(SavePngFile(source, file));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left behind";

    auto loaded = LoadPngFile(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "look");
    EXPECT_EQ(loaded->Pixels(), source.Pixels());
}

TEST_F(PngFileTest, MissingOrTruncatedFilesAreRefusedByName) {
    fs::create_directories(dir);
    {
        LogCapture log;
        EXPECT_FALSE(LoadPngFile(dir / "absent.png"));
        EXPECT_TRUE(log.Contains("absent.png"));
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(Gradient(40, 40), bytes));
    const fs::path cut = dir / "cut.png";
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 100);
    LogCapture log;
    EXPECT_FALSE(LoadPngFile(cut));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cut.png"));
}

TEST_F(PngFileTest, UnwritablePlaceFailsWithALine) {
    fs::create_directories(dir);
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "x";
    LogCapture log;
    EXPECT_FALSE(SavePngFile(Gradient(2, 2), blocker / "inside.png"));
    EXPECT_TRUE(log.Contains("inside.png"));
}

}  // namespace
}  // namespace engine
