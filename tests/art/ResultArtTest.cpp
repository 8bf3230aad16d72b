// The finish and the result screen: each picture there, sized and painted; the photo frame's
// window exactly the photo; the star pictures filled from the left, one slot per star.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/art/ArtAssets.hpp"

namespace salon::testing::art {
namespace {

TEST(ResultArt, EveryPictureIsThereSizedAndPainted) {
    const Assets assets;
    ASSERT_FALSE(assets.Manifest().empty()) << "no manifest in " << SALON_ASSET_DIR;
    for (const auto& row : ResultArtRows()) {
        const Sprite s = assets.Load(row.path);
        ASSERT_TRUE(s.Ok()) << row.path << " was not drawn";
        EXPECT_GE(std::min(s.w, s.h), row.minSide) << row.path << " is " << s.w << "x" << s.h;
        EXPECT_LE(std::max(s.w, s.h), row.maxSide) << row.path << " is " << s.w << "x" << s.h;
        EXPECT_GE(CoveredShare(s, row.alphaFloor), row.minCover) << row.path << " is mostly empty";
    }
}

// The photo is cut 432 x 572 px and hung on the frame's pivot: the window is open to its edges
// and the card closes right outside them.
TEST(ResultArt, ThePhotoFrameWindowIsThePhotoAroundThePivot) {
    const Sprite frame = Assets().Load("ui/photo_frame");
    ASSERT_TRUE(frame.Ok());
    const double halfW = 2.16, halfH = 2.86, in = 0.04, out = 0.04, step = 0.05;
    int openInside = 0, samplesInside = 0, closedOutside = 0, samplesOutside = 0;
    for (double x = -halfW + in; x <= halfW - in; x += step)
        for (double y = -halfH + in; y <= halfH - in; y += step) {
            ++samplesInside;
            openInside += frame.AlphaAt(x, y) == 0;
        }
    for (double t = -1; t <= 1; t += 0.02) {
        for (const double sx : {-1.0, 1.0}) {
            ++samplesOutside;
            closedOutside += frame.AlphaAt(sx * (halfW + out), t * halfH) > 200;
        }
        for (const double sy : {-1.0, 1.0}) {
            ++samplesOutside;
            closedOutside += frame.AlphaAt(t * halfW, sy * (halfH + out)) > 200;
        }
    }
    EXPECT_EQ(openInside, samplesInside) << "the frame covers part of the photo";
    EXPECT_EQ(closedOutside, samplesOutside) << "the window is larger than the photo";
}

// One renderer swaps the three pictures, so their slots lie at the same place from the pivot.
TEST(ResultArt, StarPicturesFillTheirSlotsFromTheLeft) {
    const Assets assets;
    const double slotX[] = {-1.28, 0, 1.28}, slotY[] = {-0.14, 0.06, -0.14};
    for (int stars = 1; stars <= 3; ++stars) {
        const Sprite s = assets.Load("ui/stars_" + std::to_string(stars));
        ASSERT_TRUE(s.Ok()) << stars;
        for (int slot = 0; slot < 3; ++slot) {
            const int x = static_cast<int>(s.pivotX * s.w + slotX[slot] * salon::art::kPixelsPerUnit);
            const int y = static_cast<int>((1 - s.pivotY) * s.h - slotY[slot] * salon::art::kPixelsPerUnit);
            const Rgba c = StraightColour(s, x, y);
            const bool gold = c.a > 240 && c.r > 230 && c.b < 120;
            const bool pale = c.a > 0 && c.b > 180;
            EXPECT_EQ(gold, slot < stars) << stars << " stars, slot " << slot << ": " << c.r << "," << c.g << "," << c.b << "," << c.a;
            EXPECT_EQ(pale, slot >= stars) << stars << " stars, slot " << slot;
        }
    }
}

}  // namespace
}  // namespace salon::testing::art
