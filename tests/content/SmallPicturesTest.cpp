#include <gtest/gtest.h>

#include "content/prefabs/SmallPictures.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

// An odd-sized picture: the copy must land on the same place in the world, pivot and all.
TEST(HalfSizeCopy, KeepsTheWorldSizeAndPivotAndTheEdgesColour) {
    auto texture = std::make_shared<engine::Texture2D>(5, 3);
    // One opaque red pixel among clear black ones, top-left: averaged with them unweighted it
    // would come out dark red.
    texture->SetPixel(0, 2, engine::Color{1, 0, 0, 1});
    texture->SetPixel(4, 0, engine::Color{0, 0, 1, 1});  // bottom-right, alone in its half-block
    texture->Apply();
    auto full = engine::Sprite::Create(texture, {0.3f, 0.6f}, "hair/test");
    const auto half = HalfSizeCopy(*full);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->rect.w, 3);
    EXPECT_EQ(half->rect.h, 2);
    EXPECT_FLOAT_EQ(half->pixelsPerUnit, full->pixelsPerUnit / 2);
    EXPECT_EQ(half->name, "hair/test");
    // The pivot is the same point of the picture: a pixel corner maps to the same local place.
    const engine::Vector2 topLeft = full->PixelToLocal().Apply({0, 0}), halfTopLeft = half->PixelToLocal().Apply({0, 0});
    EXPECT_NEAR(topLeft.x, halfTopLeft.x, 1e-5f);
    EXPECT_NEAR(topLeft.y, halfTopLeft.y, 1e-5f);
    const uint8_t* red = half->texture->RowFromTop(0);
    EXPECT_EQ(red[0], 255) << "an edge keeps its colour";
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[3], 64) << "a quarter covered";
    const uint8_t* blue = half->texture->RowFromTop(1) + 2 * 4;
    EXPECT_EQ(blue[2], 255);
    EXPECT_EQ(blue[3], 64) << "past the odd edge counts as clear";
    EXPECT_EQ(half->texture->RowFromTop(1)[3], 0) << "clear stays clear";

    auto empty = engine::Sprite::Create(std::make_shared<engine::Texture2D>());
    EXPECT_FALSE(HalfSizeCopy(*empty)) << "nothing to copy, no crash";
}

TEST(HalfSizePicture, IsMadeOnceAndKept) {
    engine::Resources resources(SALON_ASSET_DIR);
    const auto first = HalfSizePicture(&resources, "customer/pupil");
    ASSERT_TRUE(first);
    const auto full = resources.LoadSprite("customer/pupil");
    EXPECT_EQ(first->rect.w, (full->rect.w + 1) / 2);
    EXPECT_EQ(HalfSizePicture(&resources, "customer/pupil"), first) << "the second door takes the kept copy";
    EXPECT_FALSE(HalfSizePicture(&resources, "customer/no_such_picture"));
    EXPECT_FALSE(HalfSizePicture(nullptr, "customer/pupil")) << "no asset tree, no picture";
}

}  // namespace
}  // namespace salon::testing::content
