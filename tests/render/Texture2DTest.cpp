/*
 * Checks how a texture stores, converts and identifies its pixels. Float colours written through
 * SetPixel are read back both as raw bytes, with At, and as colours, with GetPixel. The last test
 * covers the id and version pair, which tells textures apart and reveals edits.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture2D.hpp"
#include "tests/render/PixelTestUtil.hpp"

namespace salon::testing::render {
namespace {
using namespace engine;


TEST(Texture2DTest, YCountsFromTheBottomRowWhileStorageIsTopFirst) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});     // bottom-left
    t.SetPixel(2, 1, {0, 0, 1, 0.5f});  // top-right
    // Row from the top is height - 1 - y, so y = 0 of two rows is row 1.
    EXPECT_EQ(At(t, 0, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(t, 2, 0), (Rgba{0, 0, 255, 128}));
    EXPECT_TRUE(Color::Same(t.GetPixel(0, 0), {1, 0, 0, 1}));
    // Half alpha is stored as 128, so it reads back as about 0.502 rather than 0.5.
    EXPECT_NEAR(t.GetPixel(2, 1).a, 128 / 255.0f, 1e-6f);
}

TEST(Texture2DTest, OutOfRangeReadsClampAndWritesAreIgnored) {
    Texture2D t(2, 2, {0, 1, 0, 1});
    t.SetPixel(1, 1, {1, 1, 1, 1});
    const auto before = t.Pixels();
    t.SetPixel(-1, 0, {1, 0, 0, 1});
    t.SetPixel(0, 2, {1, 0, 0, 1});
    EXPECT_EQ(t.Pixels(), before);
    // (5, 9) clamps to the white corner (1, 1), and (-3, -3) to the green one at (0, 0).
    EXPECT_TRUE(Color::Same(t.GetPixel(5, 9), {1, 1, 1, 1}));
    EXPECT_TRUE(Color::Same(t.GetPixel(-3, -3), {0, 1, 0, 1}));
    EXPECT_TRUE(Color::Same(Texture2D().GetPixel(0, 0), Color::Clear()));
}

TEST(Texture2DTest, ChannelsRoundAndClampToBytes) {
    Texture2D t(1, 1);
    // The last value gives 0.002 * 255 = 0.51, which rounds up to 1 where truncation would give 0.
    t.SetPixel(0, 0, {-0.5f, 2.0f, 0.5f, 0.002f});
    EXPECT_EQ(At(t, 0, 0), (Rgba{0, 255, 128, 1}));
}

TEST(Texture2DTest, ResizeClearsAndFillPaintsEverything) {
    Texture2D t(2, 2, {1, 1, 1, 1});
    t.Resize(3, 1);
    ASSERT_EQ(t.Pixels().size(), 12u);
    EXPECT_EQ(At(t, 2, 0), (Rgba{0, 0, 0, 0}));
    t.Fill({0, 0, 1, 1});
    for (int x = 0; x < 3; ++x) EXPECT_EQ(At(t, x, 0), (Rgba{0, 0, 255, 255}));
}

TEST(Texture2DTest, VersionCountsEditsAndIdsAreUniquePerTexture) {
    Texture2D t(2, 2);
    const uint64_t v = t.version();
    t.SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_EQ(t.version(), v) << "pixel edits wait for Apply";
    t.Apply();
    EXPECT_GT(t.version(), v);
    const uint64_t afterApply = t.version();
    t.Fill({0, 0, 0, 1});
    EXPECT_GT(t.version(), afterApply);

    Texture2D copy(t);
    Texture2D moved(std::move(copy));
    EXPECT_NE(copy.id(), t.id());
    EXPECT_NE(moved.id(), t.id());
    // Moving takes the pixels but not the id, so the emptied source and the new texture remain
    // distinct.
    EXPECT_NE(moved.id(), copy.id());
    EXPECT_EQ(moved.Pixels(), t.Pixels());
    EXPECT_TRUE(copy.Empty());

    const uint64_t id = t.id(), before = t.version();
    t = Texture2D(1, 1);
    EXPECT_EQ(t.id(), id) << "assignment keeps the texture's identity";
    EXPECT_GT(t.version(), before) << "and counts as an edit";
    EXPECT_EQ(t.width(), 1);
}

}  // namespace
}  // namespace salon::testing::render
