// The styling tools, the salon menu, the target card and the wearable items: present, sized for
// their use, painted, and the layers that code puts together fitting each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/art/ArtAssets.hpp"

namespace salon::testing::art {
namespace {

// Straight colour of a pixel given in units from the pivot; transparent outside the picture.
Rgba ColourAt(const Sprite& s, double ux, double uy) {
    const double ppu = salon::art::kPixelsPerUnit;
    const int x = static_cast<int>(std::floor(s.pivotX * s.w + ux * ppu));
    const int y = static_cast<int>(std::floor((1 - s.pivotY) * s.h - uy * ppu));
    return StraightColour(s, x, y);
}

// Units from the pivot of pixel (x, y).
double UnitX(const Sprite& s, int x) { return (x + 0.5 - s.pivotX * s.w) / salon::art::kPixelsPerUnit; }
double UnitY(const Sprite& s, int y) { return ((1 - s.pivotY) * s.h - y - 0.5) / salon::art::kPixelsPerUnit; }

// A tool in the hand is its back half with its front half on top, on one pivot.
struct Tool {
    Sprite back, front;
    Rgba At(double ux, double uy) const {
        const Rgba f = ColourAt(front, ux, uy);
        return f.a > 128 ? f : ColourAt(back, ux, uy);
    }
};

Tool LoadCurler(const Assets& assets, int n) {
    const std::string base = "tools/curler_" + std::to_string(n);
    return {assets.Load(base + "_back"), assets.Load(base + "_front")};
}

constexpr double kStep = 0.01;  // one pixel

TEST(StyleArt, EveryPictureIsThereSizedAndPainted) {
    const Assets assets;
    ASSERT_FALSE(assets.Manifest().empty()) << "no manifest in " << SALON_ASSET_DIR;
    for (const auto& row : StyleArtRows()) {
        const Sprite s = assets.Load(row.path);
        ASSERT_TRUE(s.Ok()) << row.path << " was not drawn";
        EXPECT_GE(std::min(s.w, s.h), row.minSide) << row.path << " is " << s.w << "x" << s.h;
        EXPECT_LE(std::max(s.w, s.h), row.maxSide) << row.path << " is " << s.w << "x" << s.h;
        EXPECT_GE(CoveredShare(s, row.alphaFloor), row.minCover) << row.path << " is mostly empty";
    }
}

TEST(StyleArt, ATwoPartToolSpansALockAtItsPivot) {
    const Assets assets;
    for (const char* base : {"tools/straightener", "tools/curler_1", "tools/curler_2", "tools/curler_3", "tools/curler_4"}) {
        const Tool t{assets.Load(std::string(base) + "_back"), assets.Load(std::string(base) + "_front")};
        ASSERT_TRUE(t.back.Ok() && t.front.Ok()) << base;
        // The working part clamps across a whole side lock, on both sides of the pivot.
        const Rect b = t.back.Bounds();
        const salon::art::Box lock = salon::art::kSelectBox[1][3];
        EXPECT_LT(b.x0, -lock.w / 2) << base;
        EXPECT_GT(b.x1, lock.w / 2) << base;
        EXPECT_GT(b.x1 - b.x0, lock.w + 0.3) << base << " is narrower than a lock";
        // The lock is worked at the pivot, so some part of the tool is there.
        EXPECT_GT(t.At(0, 0).a, 128) << base << " has its pivot off the tool";
    }
}

// A child tells the curlers apart by colour and by the shape of the barrel, which echoes the curl.
TEST(StyleArt, TheFourCurlersDifferInColourAndShape) {
    const Assets assets;
    Tool curlers[4];
    Rgba mean[4];
    for (int n = 0; n < 4; ++n) {
        curlers[n] = LoadCurler(assets, n + 1);
        ASSERT_TRUE(curlers[n].back.Ok() && curlers[n].front.Ok()) << "curler " << n + 1;
        long r = 0, g = 0, b = 0, count = 0;
        for (double y = -0.7; y <= 0.7; y += kStep)
            for (double x = -1.1; x <= 1.9; x += kStep)
                if (const Rgba c = curlers[n].At(x, y); c.a > 200) r += c.r, g += c.g, b += c.b, ++count;
        ASSERT_GT(count, 0) << "curler " << n + 1;
        mean[n] = {static_cast<int>(r / count), static_cast<int>(g / count), static_cast<int>(b / count), 255};
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const int colour = std::abs(mean[i].r - mean[j].r) + std::abs(mean[i].g - mean[j].g) + std::abs(mean[i].b - mean[j].b);
            EXPECT_GT(colour, 60) << "curlers " << i + 1 << " and " << j + 1 << " are too close in colour";
            // Barrel silhouettes on the shared pivot: the share of either that the other lacks.
            int either = 0, one = 0;
            for (double y = -0.7; y <= 0.7; y += kStep)
                for (double x = -1.1; x <= 1.0; x += kStep) {
                    const bool a = curlers[i].back.AlphaAt(x, y) > 128, b = curlers[j].back.AlphaAt(x, y) > 128;
                    either += a || b;
                    one += a != b;
                }
            ASSERT_GT(either, 0);
            EXPECT_GT(static_cast<double>(one) / either, 0.25)
                << "curlers " << i + 1 << " and " << j + 1 << " have barrels of the same shape";
        }
}

// The icons share one tile, so what tells them apart is the tool drawn on it.
TEST(StyleArt, EveryIconShowsItsOwnTool) {
    const Assets assets;
    const char* icons[] = {"ui/icon_scissors", "ui/icon_dye", "ui/icon_straightener", "ui/icon_curler_1",
                           "ui/icon_curler_2", "ui/icon_curler_3", "ui/icon_curler_4", "ui/icon_grow_spray",
                           "ui/icon_crown", "ui/icon_dress", "ui/icon_skin", "ui/crown_none"};
    for (size_t i = 0; i < std::size(icons); ++i)
        for (size_t j = i + 1; j < std::size(icons); ++j) {
            const Sprite a = assets.Load(icons[i]), b = assets.Load(icons[j]);
            ASSERT_TRUE(a.Ok() && b.Ok()) << icons[i] << " / " << icons[j];
            int differ = 0, total = 0;
            for (double y = -0.45; y <= 0.45; y += kStep)
                for (double x = -0.45; x <= 0.45; x += kStep) {
                    if (x * x + y * y > 0.45 * 0.45) continue;
                    const Rgba p = ColourAt(a, x, y), q = ColourAt(b, x, y);
                    ++total;
                    differ += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 60;
                }
            EXPECT_GT(static_cast<double>(differ) / total, 0.08) << icons[i] << " and " << icons[j] << " look alike";
        }
}

// Code tints these by multiplying, which only shows the colour true on a neutral picture.
TEST(StyleArt, TintedLayersAreNeutralAndLieOnTheirBase) {
    const Assets assets;
    struct Layer {
        const char *tint, *base;
    };
    for (const Layer& l : {Layer{"tools/dye_tint", "tools/dye"}, Layer{"ui/icon_dye_tint", "ui/icon_dye"},
                           Layer{"ui/swatch", nullptr}}) {
        const Sprite tint = assets.Load(l.tint);
        ASSERT_TRUE(tint.Ok()) << l.tint;
        const Sprite base = l.base ? assets.Load(l.base) : Sprite{};
        int coloured = 0, uncovered = 0, painted = 0;
        for (int y = 0; y < tint.h; ++y)
            for (int x = 0; x < tint.w; ++x) {
                const Rgba c = ColourAt(tint, UnitX(tint, x), UnitY(tint, y));
                if (c.a < 200) continue;
                ++painted;
                coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 6;
                if (l.base) uncovered += base.AlphaAt(UnitX(tint, x), UnitY(tint, y)) < 200;
            }
        ASSERT_GT(painted, 0) << l.tint;
        EXPECT_EQ(coloured, 0) << l.tint << " has colour of its own";
        EXPECT_EQ(uncovered, 0) << l.tint << " spills off " << (l.base ? l.base : "");
        // Light and dark greys both: a flat fill would lose its shape once tinted.
        int lightest = 0, darkest = 255;
        for (int y = 0; y < tint.h; ++y)
            for (int x = 0; x < tint.w; ++x)
                if (const Rgba c = ColourAt(tint, UnitX(tint, x), UnitY(tint, y)); c.a > 200)
                    lightest = std::max(lightest, c.r), darkest = std::min(darkest, c.r);
        EXPECT_GT(lightest - darkest, 80) << l.tint << " is flat";
    }
}

TEST(StyleArt, OverlaysLeaveTheirMiddleOpen) {
    const Assets assets;
    const Sprite swatch = assets.Load("ui/swatch"), ring = assets.Load("ui/swatch_ring");
    const Sprite card = assets.Load("ui/target_card"), frame = assets.Load("ui/target_frame");
    ASSERT_TRUE(swatch.Ok() && ring.Ok() && card.Ok() && frame.Ok());
    // The ring goes round the chosen colour without hiding it.
    const double swatchRadius = swatch.w / 2.0 / salon::art::kPixelsPerUnit;
    for (double r : {0.0, 0.2, 0.35}) EXPECT_EQ(ring.AlphaAt(r, 0), 0) << "the ring covers the swatch at " << r;
    EXPECT_GT(ring.AlphaAt(swatchRadius + 0.03, 0), 200) << "the ring does not reach round the swatch";
    // The wanted look shows through the frame, on the card's window; the frame hides its edges.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {-3.0, 3.5}, {3.0, -3.5}}) {
        EXPECT_EQ(frame.AlphaAt(x, y), 0) << "the frame covers the window at " << x << "," << y;
        EXPECT_EQ(card.AlphaAt(x, y), 255) << "the card has a hole at " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{-3.7, 0.0}, {3.7, 0.0}, {0.0, 4.6}, {0.0, -4.6}})
        EXPECT_GT(frame.AlphaAt(x, y), 200) << "the frame leaves the window's edge bare at " << x << "," << y;
}

// A dress is drawn over the body, so wherever the t-shirt shows, the dress has to cover it,
// while the neck stays bare and the arms below the sleeves stay visible.
TEST(StyleArt, DressesHideTheTShirtAndLeaveNeckAndArms) {
    const Assets assets;
    const Sprite body = assets.Load("customer/body_light");
    ASSERT_TRUE(body.Ok());
    for (const char* dress : {"items/dress_1", "items/dress_2", "items/dress_3"}) {
        const Sprite d = assets.Load(dress);
        ASSERT_TRUE(d.Ok()) << dress;
        int shirt = 0, showing = 0;
        for (int y = 0; y < body.h; ++y)
            for (int x = 0; x < body.w; ++x) {
                const double ux = UnitX(body, x), uy = UnitY(body, y);
                const Rgba c = ColourAt(body, ux, uy);
                // The t-shirt is the only blue of the body (its fill #a3d5ee and its shades).
                if (c.a < 200 || c.b < c.r + 40) continue;
                ++shirt;
                showing += d.AlphaAt(ux, uy) < 200;
            }
        ASSERT_GT(shirt, 1000) << "no t-shirt found on the body";
        EXPECT_LT(static_cast<double>(showing) / shirt, 0.002) << dress << " lets the t-shirt show";
        EXPECT_EQ(d.AlphaAt(0, -2.12), 0) << dress << " covers the neck";
        EXPECT_EQ(d.AlphaAt(-1.55, -4.6), 0) << dress << " covers the left arm";
        EXPECT_EQ(d.AlphaAt(1.55, -4.6), 0) << dress << " covers the right arm";
    }
}

// Crowns sit on top of the head whatever the hair: clear of the face, centred, not wider than the head.
TEST(StyleArt, CrownsSitOnTopOfTheHead) {
    const Assets assets;
    for (const char* crown : {"items/crown_1", "items/crown_2", "items/crown_3"}) {
        const Sprite c = assets.Load(crown);
        ASSERT_TRUE(c.Ok()) << crown;
        const Rect r = c.Bounds();
        // Never lower than the shortest fringe ends, so the forehead and eyes stay clear.
        EXPECT_GT(r.y0, salon::art::kFringeTipY[0]) << crown << " reaches into the face";
        EXPECT_LT(r.y0, 1.8) << crown << " floats above the hair";
        EXPECT_NEAR(r.x0 + r.x1, 0, 0.06) << crown << " is off centre";
        EXPECT_LT(r.x1 - r.x0, 2.6) << crown << " is wider than the head";
    }
}

}  // namespace
}  // namespace salon::testing::art
