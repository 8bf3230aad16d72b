// Hair pieces: styles tell apart, lengths grow, boxes cover them, eyes stay free, base is neutral.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/art/ArtAssets.hpp"

namespace salon::testing::art {
namespace {
namespace lay = salon::art;

// The tests below loop over this list, so a style missing here gets none of their checks.
// ExpectedPaths has its own list of style numbers.
constexpr int kStyles[] = {1, 2, 3, 4, 5, 6, 7};

// Share of the painted area where two pieces, laid on the same head centre, disagree:
// one has hair where the other has none, or the shading differs clearly.
double Difference(const Sprite& a, const Sprite& b) {
    const double ppu = lay::kPixelsPerUnit;
    // The two pictures are trimmed differently, so the scan covers the box around both, faint
    // edges included.
    const Rect ra = a.Bounds(0), rb = b.Bounds(0);
    const double x0 = std::min(ra.x0, rb.x0), x1 = std::max(ra.x1, rb.x1);
    const double y0 = std::min(ra.y0, rb.y0), y1 = std::max(ra.y1, rb.y1);
    long painted = 0, differ = 0;
    auto sample = [&](const Sprite& s, double ux, double uy, int& alpha, double& lum) {
        // floor matters left of and above the picture: a cast alone would turn -0.4 into column 0
        // and read a pixel where there is none.
        const int x = static_cast<int>(std::floor(s.pivotX * s.w + ux * ppu));
        const int y = static_cast<int>(std::floor((1 - s.pivotY) * s.h - uy * ppu));
        alpha = 0;
        lum = 0;
        if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
        const uint32_t p = s.Pixel(x, y);
        alpha = static_cast<int>(p >> 24);
        // Cairo stores colour already multiplied by alpha, so dividing restores the true shade:
        // red 90 at alpha 180 gives 0.5. Red alone is enough on hair drawn in greys.
        if (alpha) lum = ((p >> 16) & 0xff) / static_cast<double>(alpha);
    };
    for (double uy = y0; uy < y1; uy += 1 / ppu) {
        for (double ux = x0; ux < x1; ux += 1 / ppu) {
            int aa, ab;
            double la, lb;
            sample(a, ux, uy, aa, la);
            sample(b, ux, uy, ab, lb);
            // Points clear in both pieces are left out, or the empty background would water down
            // the share.
            if (aa < 96 && ab < 96) continue;
            ++painted;
            // Alphas of 200 and 90 differ by 110 and count. A fully clear point has a shade of 0,
            // so light hair against nothing counts through the second test too.
            if (std::abs(aa - ab) > 96 || std::abs(la - lb) > 0.15) ++differ;
        }
    }
    // Two empty pieces give 0, which fails the caller's lower limit instead of dividing by zero.
    return painted ? static_cast<double>(differ) / painted : 0;
}

TEST(HairArt, StylesDifferAtEverySlotAndLength) {
    const Assets assets;
    for (int slot = 1; slot <= lay::kSlotCount; ++slot)
        for (int length = 1; length <= lay::kLengthCount; ++length)
            for (size_t i = 0; i < std::size(kStyles); ++i)
                for (size_t j = i + 1; j < std::size(kStyles); ++j) {
                    const Sprite a = assets.Hair(kStyles[i], slot, length), b = assets.Hair(kStyles[j], slot, length);
                    ASSERT_TRUE(a.Ok() && b.Ok());
                    EXPECT_GT(Difference(a, b), 0.25) << "styles " << kStyles[i] << " and " << kStyles[j] << " look alike at slot "
                                                     << slot << " length " << length;
                }
}

TEST(HairArt, EachLengthHangsLowerThanTheLast) {
    const Assets assets;
    for (int style : kStyles)
        for (int slot = 1; slot <= lay::kSlotCount; ++slot) {
            // The pieces in slots 1 and 4 must still grow with each length, but their ends are not
            // held to kTipY.
            const bool top = slot == 1 || slot == 4;
            // These starting values let the first length pass both comparisons, as nothing comes
            // before it.
            double lastBottom = 1e9;
            int lastHeight = 0;
            for (int length = 1; length <= lay::kLengthCount; ++length) {
                const Sprite s = assets.Hair(style, slot, length);
                ASSERT_TRUE(s.Ok());
                const double bottom = s.Bounds().y0;
                EXPECT_GT(s.h, lastHeight) << "style " << style << " slot " << slot << " length " << length;
                // With y up, hanging lower means a smaller number: after a bottom at -1.0 the next
                // length must end below -1.1.
                EXPECT_LT(bottom, lastBottom - 0.1) << "style " << style << " slot " << slot << " length " << length;
                // Side and outer pieces end at their landmark: ears, chin, shoulders, chest.
                if (!top) {
                    EXPECT_NEAR(bottom, lay::kTipY[length - 1], 0.3) << "style " << style << " slot " << slot << " length " << length;
                }
                lastBottom = bottom;
                lastHeight = s.h;
            }
        }
}

TEST(HairArt, TheEyesStayVisibleUnderEveryFringeAndSide) {
    const Assets assets;
    // Slots 3 and 6, the outer pieces, are not checked here.
    for (int style : kStyles)
        for (int slot : {1, 2, 4, 5})
            for (int length = 1; length <= lay::kLengthCount; ++length) {
                const Sprite s = assets.Hair(style, slot, length);
                ASSERT_TRUE(s.Ok());
                int covered = 0, total = 0;
                for (double side : {-1.0, 1.0})
                    for (double dy = -0.2; dy <= 0.2; dy += 0.02)
                        for (double dx = -0.15; dx <= 0.15; dx += 0.02) {
                            ++total;
                            if (s.AlphaAt(side * lay::kEyeCentreX + dx, lay::kEyeCentreY + dy) > 128) ++covered;
                        }
                // Points around both eyes share one total, so a piece hiding one whole eye covers
                // half of them, far over the allowed sixth.
                EXPECT_LT(covered, total / 6) << "style " << style << " slot " << slot << " length " << length << " hides the eyes";
            }
}

TEST(HairArt, SelectionBoxesCoverEachPieceAndStayTight) {
    const Assets assets;
    const double ppu = lay::kPixelsPerUnit;
    for (int slot = 1; slot <= lay::kSlotCount; ++slot)
        for (int length = 1; length <= lay::kLengthCount; ++length) {
            // One box serves all styles of a slot and length. It must hold nearly all of each
            // style's paint, yet not reach far beyond the area the styles cover together.
            const lay::Box& box = lay::kSelectBox[slot - 1][length - 1];
            // Starts inside out, so the first piece's bounds replace all four values.
            Rect all{1e9, 1e9, -1e9, -1e9};
            for (int style : kStyles) {
                const Sprite s = assets.Hair(style, slot, length);
                ASSERT_TRUE(s.Ok());
                double inside = 0, sum = 0;
                for (int y = 0; y < s.h; ++y)
                    for (int x = 0; x < s.w; ++x) {
                        const int a = s.Alpha(x, y);
                        if (!a) continue;
                        // The half pixel measures from the pixel's centre, and y is turned over
                        // because picture rows count downwards.
                        const float ux = static_cast<float>((x + 0.5 - s.pivotX * s.w) / ppu);
                        const float uy = static_cast<float>(((1 - s.pivotY) * s.h - y - 0.5) / ppu);
                        // Pixels weigh by their alpha, so a faint edge pixel of alpha 25 counts
                        // about a tenth as much as a solid one.
                        sum += a;
                        if (box.Contains({ux, uy})) inside += a;
                    }
                // A fully clear picture would give 0/0, which compares false and so fails as well.
                EXPECT_GT(inside / sum, 0.97) << "box of slot " << slot << " length " << length << " misses style " << style;
                const Rect r = s.Bounds();
                all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
            }
            // Each side of the box may stick out past the styles' joint bounds by less than this
            // many units.
            const double slack = 0.08;
            EXPECT_GT(box.Left(), all.x0 - slack) << "slot " << slot << " length " << length;
            EXPECT_LT(box.Right(), all.x1 + slack) << "slot " << slot << " length " << length;
            EXPECT_GT(box.Bottom(), all.y0 - slack) << "slot " << slot << " length " << length;
            EXPECT_LT(box.Top(), all.y1 + slack) << "slot " << slot << " length " << length;
        }
}

// Pixels as dark as the outline ink, more than this far inside the piece, are outlines drawn
// between its locks: the piece reads as separate ropes instead of one mass with strands.
constexpr int kInnerDepthPx = 5;
constexpr double kMaxInnerOutline = 0.03;  // locks outlined one by one give 4.5% to 10%

// Share of the piece's deep inside (kInnerDepthPx from any clear pixel) drawn in outline ink.
double InnerOutlineShare(const Sprite& s) {
    const int w = s.w, h = s.h, k = kInnerDepthPx;
    // Running counts of clear pixels make the square window test cheap: across, then down.
    std::vector<int> clearAcross(static_cast<size_t>(w * h));
    // run[x] holds the clear pixels left of column x, so a difference of two entries counts a
    // stretch. With k = 5 and x = 20, run[26] - run[15] covers columns 15 to 25.
    for (int y = 0; y < h; ++y) {
        std::vector<int> run(static_cast<size_t>(w + 1), 0);
        for (int x = 0; x < w; ++x) run[static_cast<size_t>(x + 1)] = run[static_cast<size_t>(x)] + (s.Alpha(x, y) < 128);
        for (int x = 0; x < w; ++x)
            clearAcross[static_cast<size_t>(y * w + x)] =
                run[static_cast<size_t>(std::min(w, x + k + 1))] - run[static_cast<size_t>(std::max(0, x - k))] +
                (x - k < 0 || x + k >= w);  // the picture's edge counts as clear
    }
    long deep = 0, dark = 0;
    // The second pass counts down each column the rows whose stretch held a clear pixel. If none
    // of the 11 rows around y did, the whole 11 by 11 square is painted.
    for (int x = 0; x < w; ++x) {
        std::vector<int> run(static_cast<size_t>(h + 1), 0);
        for (int y = 0; y < h; ++y) run[static_cast<size_t>(y + 1)] = run[static_cast<size_t>(y)] + (clearAcross[static_cast<size_t>(y * w + x)] > 0);
        // Starting at k and stopping k rows short keeps the window inside the picture, so the top
        // and bottom edges count as clear too.
        for (int y = k; y + k < h; ++y) {
            if (run[static_cast<size_t>(y + k + 1)] - run[static_cast<size_t>(y - k)] > 0) continue;
            ++deep;
            const uint32_t p = s.Pixel(x, y);
            const double a = static_cast<double>(p >> 24);
            // A deep pixel has alpha of at least 128, so the division is sound. At full alpha, red
            // 102 gives 0.4 and counts as ink, while 204 gives 0.8 and does not.
            if (((p >> 16) & 0xff) / a < 0.55) ++dark;
        }
    }
    // A piece too thin to have any deep pixel gives 0.
    return deep ? static_cast<double>(dark) / static_cast<double>(deep) : 0;
}

TEST(HairArt, EachPieceIsOneMassOutlinedOnlyRoundItsEdge) {
    const Assets assets;
    for (int style : kStyles)
        for (int slot = 1; slot <= lay::kSlotCount; ++slot)
            for (int length = 1; length <= lay::kLengthCount; ++length) {
                const Sprite s = assets.Hair(style, slot, length);
                ASSERT_TRUE(s.Ok());
                EXPECT_LT(InnerOutlineShare(s), kMaxInnerOutline)
                    << "style " << style << " slot " << slot << " length " << length << " has outlines between its locks";
            }
}

TEST(HairArt, FallingLocksStartOnTheOuterPieceOfTheirSide) {
    for (int side = 0; side < 2; ++side)
        for (int length = 1; length <= lay::kLengthCount; ++length) {
            const lay::Vec2 p = lay::kLockStart[side][length - 1];
            // Indexes count from 0, so 2 and 5 are slots 3 and 6, the outer piece on each side.
            EXPECT_TRUE(lay::kSelectBox[side == 0 ? 2 : 5][length - 1].Contains(p)) << "side " << side << " length " << length;
            // The first length has no shorter one to compare with, and length - 2 would index
            // before the array.
            if (length > 1) {
                EXPECT_LT(p.y, lay::kLockStart[side][length - 2].y) << "longer cuts fall from lower down";
            }
        }
}

// Behind its lock the rim shows as a ring: light next to the lock (for dark hair), dark outside
// that (for fair hair), as far out on every side and centred on the same point.
TEST(HairArt, FallingLockRimsRingTheirLockInLightAndDark) {
    const Assets assets;
    for (const char* side : {"L", "R"})
        for (const char* len : {"SN", "N", "V", "D"}) {
            const std::string lockPath = std::string("fx/lock_") + side + "_" + len;
            const Sprite lock = assets.Load(lockPath), rim = assets.Load(lockPath + "_rim");
            ASSERT_TRUE(lock.Ok() && rim.Ok()) << lockPath;
            const Rect l = lock.Bounds(128), r = rim.Bounds(128);
            // The rim's overhang on the left, right, bottom and top, in units. Both bounds are
            // measured from their own pivots, so a rim set off centre gets too much on one side
            // and too little on the other.
            for (double grow : {l.x0 - r.x0, r.x1 - l.x1, l.y0 - r.y0, r.y1 - l.y1}) {
                EXPECT_GT(grow, 0.04) << lockPath;
                EXPECT_LT(grow, 0.09) << lockPath;
            }
            int light = 0, dark = 0;
            for (int y = 0; y < rim.h; ++y)
                for (int x = 0; x < rim.w; ++x) {
                    // Lock and rim differ in size and pivot, so a rim pixel is turned into units
                    // from the pivot before the lock is looked up at the same place.
                    const double ux = (x - rim.pivotX * rim.w) / lay::kPixelsPerUnit;
                    const double uy = ((1 - rim.pivotY) * rim.h - y) / lay::kPixelsPerUnit;
                    if (rim.Alpha(x, y) < 200 || lock.AlphaAt(ux, uy) > 0) continue;  // the ring: outside the lock
                    const uint32_t p = rim.Pixel(x, y);
                    // The mean of the three channels, with alpha divided out. At full alpha, 240
                    // in each gives 0.94 and counts as light, 60 gives 0.24 and counts as dark;
                    // shades from 0.35 to 0.85 count as neither.
                    const double lum = (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / (3.0 * rim.Alpha(x, y));
                    light += lum > 0.85;
                    dark += lum < 0.35;
                }
            EXPECT_GT(light, 50) << lockPath;
            EXPECT_GT(dark, 50) << lockPath;
        }
}

TEST(HairArt, HairIsDrawnOnALightNeutralBase) {
    const Assets assets;
    // The lock rims are left out, since they carry dark paint on purpose.
    std::vector<std::string> paths = {"customer/backhair_L3", "customer/backhair_R3", "fx/hair_bit"};
    for (int style : kStyles)
        for (int slot = 1; slot <= lay::kSlotCount; ++slot)
            for (int length = 1; length <= lay::kLengthCount; ++length) paths.push_back(artgen::HairPath(style, slot, length));
    for (const char* side : {"L", "R"})
        for (const char* len : {"SN", "N", "V", "D"}) paths.push_back(std::string("fx/lock_") + side + "_" + len);
    for (const auto& path : paths) {
        const Sprite s = assets.Load(path);
        ASSERT_TRUE(s.Ok()) << path;
        int tinted = 0;
        double lum = 0;
        long solid = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const uint32_t p = s.Pixel(x, y);
                // Only fully opaque pixels are judged: there the stored colour is the true one,
                // with no rounding from the multiplied alpha.
                if ((p >> 24) != 255) continue;
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // Channels may lie up to 3 steps apart and still pass as grey, so 200, 202, 203
                // passes and 200, 202, 204 does not.
                if (std::max({r, g, b}) - std::min({r, g, b}) > 3) ++tinted;
                lum += r / 255.0;
                ++solid;
            }
        // Stops the test before the mean below would divide by zero.
        ASSERT_GT(solid, 0) << path;
        EXPECT_EQ(tinted, 0) << path << " has coloured pixels; the game's tint would not read true";
        EXPECT_GT(lum / solid, 0.7) << path << " is too dark to tint";
    }
}

}  // namespace
}  // namespace salon::testing::art
