// The washing, drying and combing pictures, the face states and the buttons: present,
// sized for their use, painted, and each state telling itself apart from its partner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "tests/art/ArtAssets.hpp"

namespace salon::testing::art {
namespace {

// Straight colour at a point in units from the pivot; transparent outside.
Rgba SnappedColourAt(const Sprite& s, double ux, double uy) {
    // The pivot is stored rounded; snap it to its pixel so layers compare pixel for pixel.
    const double ppu = salon::art::kPixelsPerUnit;
    // The pivot is a fraction of the width, so pivotX * w can land just short of a whole column.
    // Flooring that directly could put one layer on column 66 and its partner on 67 for the same
    // ux; rounding first gives both the same start.
    const int x = static_cast<int>(std::floor(std::round(s.pivotX * s.w) + ux * ppu));
    // Rows count downwards while units count upwards, so the pivot is measured from the top as 1 -
    // pivotY and uy is subtracted.
    const int y = static_cast<int>(std::floor(std::round((1 - s.pivotY) * s.h) - uy * ppu));
    return StraightColour(s, x, y);
}

// Share of a region (units from each pivot) where the two pictures look clearly different.
double DifferentShare(const Sprite& a, const Sprite& b, Rect r) {
    // Every sampled point enters the total, clear ones too, so the share is of the whole region
    // and not of the painted part. That is why the thresholds given by the callers are small.
    int differ = 0, total = 0;
    for (double y = r.y0; y <= r.y1; y += 0.01)
        for (double x = r.x0; x <= r.x1; x += 0.01) {
            const Rgba p = SnappedColourAt(a, x, y), q = SnappedColourAt(b, x, y);
            ++total;
            // Colour means little where both pictures are almost transparent, so such a point
            // counts as alike. Painted against clear still counts as different: alpha 255 against
            // 0 is a gap of 255, well over 60.
            const bool bothClear = p.a < 40 && q.a < 40;
            const int d = std::max({std::abs(p.a - q.a), std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (!bothClear && d > 60) ++differ;
        }
    // A region turned inside out samples nothing and gives 0 instead of dividing by zero.
    return total ? static_cast<double>(differ) / total : 0;
}

// Averages the nearly opaque pixels only, so soft edges don't sway the result. Position plays no
// part in it, which lets a turned picture be compared with the upright one.
Rgba MeanPainted(const Sprite& s) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.Alpha(x, y) > 200) {
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight; the
                // shift binds tighter than the mask.
                const uint32_t p = s.Pixel(x, y);
                r += p >> 16 & 255, g += p >> 8 & 255, b += p & 255, ++n;
            }
    if (n == 0) return {};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
}

// Corners are x0, y0, x1, y1 in units from the pivot, y upwards. The box is centred on (-0.46,
// -0.2), the very point where the face base is later checked to be empty.
constexpr Rect kLeftEye{-0.66, -0.44, -0.26, 0.04};
constexpr Rect kMouth{-0.4, -1.2, 0.4, -0.65};

TEST(WashArt, EveryPictureIsThereSizedAndPainted) {
    const Assets assets;
    ASSERT_FALSE(assets.Manifest().empty()) << "no manifest in " << SALON_ASSET_DIR;
    // One row may stand for several pictures, and each path made from it is held to the same
    // limits. A missing picture ends the test there, since its size and cover could not be judged.
    for (const auto& row : WashArtRows())
        for (const auto& path : WithTones(row.path)) {
            const Sprite s = assets.Load(path);
            ASSERT_TRUE(s.Ok()) << path << " was not drawn";
            EXPECT_GE(std::min(s.w, s.h), row.minSide) << path << " is " << s.w << "x" << s.h;
            EXPECT_LE(std::max(s.w, s.h), row.maxSide) << path << " is " << s.w << "x" << s.h;
            EXPECT_GE(CoveredShare(s, row.alphaFloor), row.minCover) << path << " is mostly empty";
        }
}

TEST(WashArt, PairedStatesDifferWhereTheyShouldAndNowhereElse) {
    const Assets assets;
    // The region is read from each picture's own pivot, and atLeast is the share of it that has to
    // differ.
    struct Pair {
        const char *a, *b;
        Rect region;
        double atLeast;
    };
    // Open, shut and half-closed eyes are compared in all three pairings, so the half-closed state
    // cannot pass by copying either end. The sound buttons are compared only to the right of the
    // pivot, where the waves or the cross are.
    const Pair pairs[] = {
        {"customer/eyes_open", "customer/eyes_shut", kLeftEye, 0.25},
        {"customer/eyes_open", "customer/lids_half_light", kLeftEye, 0.15},
        {"customer/eyes_shut", "customer/lids_half_light", kLeftEye, 0.2},
        {"customer/eyes_open", "customer/eye_whites", kLeftEye, 0.2},
        {"ui/button_sound_on", "ui/button_sound_off", {0.1, -0.3, 0.45, 0.3}, 0.15},
    };
    for (const auto& p : pairs) {
        const Sprite a = assets.Load(p.a), b = assets.Load(p.b);
        ASSERT_TRUE(a.Ok() && b.Ok()) << p.a << " / " << p.b;
        EXPECT_GE(DifferentShare(a, b, p.region), p.atLeast) << p.a << " and " << p.b << " look alike";
    }
    // The speaker itself stays put: only the waves turn into a cross.
    EXPECT_LT(DifferentShare(assets.Load("ui/button_sound_on"), assets.Load("ui/button_sound_off"),
                             {-0.4, -0.3, 0.04, 0.3}),
              0.02);
}

TEST(WashArt, EveryMouthIsDifferentFromEveryOther) {
    const Assets assets;
    // The whole face is in the list because its own mouth falls inside kMouth, so each separate
    // mouth has to differ from that one as well.
    const char* mouths[] = {"customer/mouth_smile", "customer/mouth_laugh", "customer/mouth_sad",
                            "customer/mouth_talk", "customer/mouth_chew_light", "customer/face"};
    for (size_t i = 0; i < std::size(mouths); ++i)
        for (size_t j = i + 1; j < std::size(mouths); ++j)
            EXPECT_GE(DifferentShare(assets.Load(mouths[i]), assets.Load(mouths[j]), kMouth), 0.04)
                << mouths[i] << " and " << mouths[j] << " look alike";
}

TEST(WashArt, FaceLayersLineUpWithTheWholeFace) {
    const Assets assets;
    const Sprite face = assets.Load("customer/face");
    // The open eyes are the whole face's eyes, on the same pivot.
    EXPECT_LT(DifferentShare(face, assets.Load("customer/eyes_open"), {-0.66, -0.36, 0.66, 0.04}), 0.01);
    // The base keeps brows and blush but has no eyes or mouth of its own.
    const Sprite base = assets.Load("customer/face_base");
    // This strip lies above the eyes, so removing them from the base does not count as a
    // difference here.
    EXPECT_LT(DifferentShare(face, base, {-0.7, 0.15, 0.7, 0.3}), 0.01) << "brows moved";
    EXPECT_EQ(base.AlphaAt(-0.46, -0.2), 0) << "the base still has eyes";
    EXPECT_EQ(base.AlphaAt(0, -0.9), 0) << "the base still has a mouth";
    for (const char* layer : {"customer/eyes_shut", "customer/lids_half_deep", "customer/mouth_smile"}) {
        // Bounds are measured from the layer's pivot, so a layer saved with a shifted pivot fails
        // here even if its drawing is right.
        const Rect r = assets.Load(layer).Bounds();
        EXPECT_TRUE(r.x0 > -1.1 && r.x1 < 1.1 && r.y0 > -1.3 && r.y1 < 0.4) << layer << " is off the face";
    }
}

TEST(WashArt, APupilCanRoamInsideItsWhite) {
    const Assets assets;
    const Sprite whites = assets.Load("customer/eye_whites"), pupil = assets.Load("customer/pupil");
    ASSERT_TRUE(whites.Ok() && pupil.Ok());
    const double ppu = salon::art::kPixelsPerUnit;
    int outside = 0;
    // Both eyes are tried with nine offsets each, corners included, which makes 18 placements of
    // the one pupil picture.
    for (double side : {-0.46, 0.46})
        for (double dx : {-0.03, 0.0, 0.03})
            for (double dy : {-0.03, 0.0, 0.03})
                for (int y = 0; y < pupil.h; ++y)
                    for (int x = 0; x < pupil.w; ++x) {
                        // Half alpha is the limit for pupil and white alike, so faint edge pixels
                        // are not counted as leaving.
                        if (pupil.Alpha(x, y) < 128) continue;
                        // Turns the pixel into units from the pupil's pivot, then moves it to the
                        // eye. With side -0.46, dx 0.03 and ux 0.05, the white is read at x =
                        // -0.38.
                        const double ux = (x - pupil.pivotX * pupil.w) / ppu, uy = ((1 - pupil.pivotY) * pupil.h - y) / ppu;
                        outside += whites.AlphaAt(side + dx + ux, -0.22 + dy + uy) < 128;
                    }
    EXPECT_EQ(outside, 0) << "pupil pixels leave the eye white";
}

TEST(WashArt, TonedStatesAreDrawnInTheirSkin) {
    const Assets assets;
    for (const char* base : {"customer/lids_half_", "customer/mouth_chew_"}) {
        const Sprite light = assets.Load(std::string(base) + "light"), deep = assets.Load(std::string(base) + "deep");
        ASSERT_TRUE(light.Ok() && deep.Ok()) << base;
        EXPECT_EQ(light.w, deep.w) << base;
        // One region serves both layers: it runs from the left eye down to the left half of the
        // mouth.
        EXPECT_GT(DifferentShare(light, deep, {-0.7, -1.1, 0.0, 0.05}), 0.03) << base << " ignores the skin tone";
    }
}

TEST(WashArt, ToolsHoldTheirPivotWhereTheActionStarts) {
    const Assets assets;
    // The water starts on the shower's face, the air at the dryer's nozzle, the hand at its fingertip.
    for (const char* tool : {"tools/shower_1", "tools/shower_2", "tools/dryer", "ui/hint_hand"})
        EXPECT_GT(assets.Load(tool).AlphaAt(0, 0), 128) << tool << " has its pivot off the picture";
    for (const char* hanging : {"fx/shower_water_1", "fx/shower_water_2"}) {
        // The top edge has to lie at the pivot and the bottom more than one unit below it, so the
        // water hangs from the point where it is placed.
        const Rect r = assets.Load(hanging).Bounds();
        EXPECT_NEAR(r.y1, 0, 0.06) << hanging << " does not start at its pivot";
        EXPECT_LT(r.y0, -1.0) << hanging << " does not fall";
    }
    // The right edge is at the pivot and the stream reaches left, towards negative x.
    const Rect air = assets.Load("fx/warm_air").Bounds();
    EXPECT_NEAR(air.x1, 0, 0.06);
    EXPECT_LT(air.x0, -1.2) << "the warm air should blow away from the nozzle";
}

TEST(WashArt, BottlesAreToldApartByColour) {
    const Assets assets;
    const Rgba shampoo = MeanPainted(assets.Load("tools/shampoo")), conditioner = MeanPainted(assets.Load("tools/conditioner"));
    // The distance adds up the three channel gaps, so it runs from 0 to 765.
    const int distance = std::abs(shampoo.r - conditioner.r) + std::abs(shampoo.g - conditioner.g) +
                         std::abs(shampoo.b - conditioner.b);
    EXPECT_GT(distance, 120) << "shampoo and conditioner are too close in colour";
    // The pouring pose is the same bottle: the same colours, turned.
    const Rgba pour = MeanPainted(assets.Load("tools/shampoo_pour"));
    // With the bottles more than 120 apart and this gap under 40, the pouring picture is also more
    // than 80 away from the conditioner.
    EXPECT_LT(std::abs(pour.r - shampoo.r) + std::abs(pour.g - shampoo.g) + std::abs(pour.b - shampoo.b), 40);
}

}  // namespace
}  // namespace salon::testing::art
