// The customers' own features: present and sized, shaped to fit the layers around them, and
// neutral where the game tints them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/art/ArtAssets.hpp"

namespace salon::testing::art {
namespace {

// Straight colour at a point in units from the pivot. The pivot is stored rounded: snap it to
// its pixel so pictures trimmed differently compare pixel for pixel.
Rgba At(const Sprite& s, double ux, double uy) {
    const double ppu = salon::art::kPixelsPerUnit;
    return StraightColour(s, static_cast<int>(std::floor(std::round(s.pivotX * s.w) + ux * ppu)),
                          static_cast<int>(std::floor(std::round((1 - s.pivotY) * s.h) - uy * ppu)));
}

// Share of the sample points in a region (units from the pivots) where one picture is painted
// and the other is not.
double CoverDiffers(const Sprite& a, const Sprite& b, Rect r) {
    int differ = 0, total = 0;
    for (double y = r.y0; y <= r.y1; y += 0.01)
        for (double x = r.x0; x <= r.x1; x += 0.01) {
            ++total;
            differ += (At(a, x, y).a >= 128) != (At(b, x, y).a >= 128);
        }
    return total ? static_cast<double>(differ) / total : 0;
}

TEST(CustomerArt, EveryFeatureIsThereSizedAndPainted) {
    const Assets assets;
    for (const auto& row : CustomerArtRows())
        for (const auto& path : WithTones(row.path)) {
            const Sprite s = assets.Load(path);
            ASSERT_TRUE(s.Ok()) << path << " was not drawn";
            EXPECT_GE(std::min(s.w, s.h), row.minSide) << path << " is " << s.w << "x" << s.h;
            EXPECT_LE(std::max(s.w, s.h), row.maxSide) << path << " is " << s.w << "x" << s.h;
            int painted = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) painted += s.Alpha(x, y) >= row.alphaFloor;
            EXPECT_GE(static_cast<double>(painted) / (s.w * s.h), row.minCover) << path << " is mostly empty";
        }
}

// The hair is drawn against the round head: every outline keeps its crown and temples and
// differs only from the cheeks down.
TEST(CustomerArt, HeadOutlinesShareTheCrownAndDifferAtTheJaw) {
    const Assets assets;
    const Sprite round = assets.Load("customer/head_light");
    ASSERT_TRUE(round.Ok());
    for (const char* path : {"customer/head_2", "customer/head_3"}) {
        const Sprite other = assets.Load(path);
        ASSERT_TRUE(other.Ok()) << path;
        EXPECT_LT(CoverDiffers(round, other, {-1.45, 0.6, 1.45, 1.45}), 0.005) << path << " moves the crown";
        EXPECT_GT(CoverDiffers(round, other, {-1.45, -1.45, 1.45, -0.5}), 0.02) << path << " has the round jaw";
    }
    EXPECT_GT(CoverDiffers(assets.Load("customer/head_2"), assets.Load("customer/head_3"), {-1.45, -1.45, 1.45, -0.5}), 0.02);
}

// Tinted pictures are painted light and grey, so the skin and top colours land true on them.
TEST(CustomerArt, TintedPicturesAreNeutralWhereTheColourShows) {
    const Assets assets;
    struct Case {
        const char* path;
        double x, y;  // a point in the middle of the fill
        int least;    // each channel at least this light
    } cases[] = {{"customer/head_2", 0, 0.3, 245}, {"customer/head_3", 0, 0.3, 245}, {"customer/top", -0.9, -5.0, 225}};
    for (const Case& c : cases) {
        const Rgba p = At(assets.Load(c.path), c.x, c.y);
        EXPECT_EQ(p.a, 255) << c.path;
        EXPECT_GE(std::min({p.r, p.g, p.b}), c.least) << c.path;
        EXPECT_LE(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 4) << c.path << " is not grey";
    }
}

// However the eye is shaped and coloured, its pupil roams inside the white as the finger moves.
TEST(CustomerArt, EveryPupilRoamsInsideEveryEyeShape) {
    const Assets assets;
    const double ppu = salon::art::kPixelsPerUnit;
    for (const char* whitesPath : {"customer/eye_whites", "customer/eye_whites_2", "customer/eye_whites_3"})
        for (const char* pupilPath : {"customer/pupil", "customer/pupil_dark", "customer/pupil_hazel",
                                      "customer/pupil_green", "customer/pupil_blue", "customer/pupil_grey"}) {
            const Sprite whites = assets.Load(whitesPath), pupil = assets.Load(pupilPath);
            ASSERT_TRUE(whites.Ok() && pupil.Ok()) << whitesPath << " " << pupilPath;
            int outside = 0;
            for (double side : {-0.46, 0.46})
                for (double dx : {-0.03, 0.0, 0.03})
                    for (double dy : {-0.03, 0.0, 0.03})
                        for (int y = 0; y < pupil.h; ++y)
                            for (int x = 0; x < pupil.w; ++x) {
                                if (pupil.Alpha(x, y) < 128) continue;
                                const double ux = (x - pupil.pivotX * pupil.w) / ppu;
                                const double uy = ((1 - pupil.pivotY) * pupil.h - y) / ppu;
                                outside += whites.AlphaAt(side + dx + ux, -0.22 + dy + uy) < 128;
                            }
            EXPECT_EQ(outside, 0) << pupilPath << " leaves " << whitesPath;
        }
}

// Eye colours are told apart by their iris ring, the eye shapes by their outline.
TEST(CustomerArt, VariantsAreToldApart) {
    const Assets assets;
    const char* pupils[] = {"customer/pupil", "customer/pupil_dark", "customer/pupil_hazel",
                            "customer/pupil_green", "customer/pupil_blue", "customer/pupil_grey"};
    for (size_t i = 0; i < std::size(pupils); ++i)
        for (size_t j = i + 1; j < std::size(pupils); ++j) {
            const Rgba p = At(assets.Load(pupils[i]), 0, -0.1), q = At(assets.Load(pupils[j]), 0, -0.1);
            EXPECT_GT(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 30) << pupils[i] << " " << pupils[j];
        }
    const Sprite round = assets.Load("customer/eye_whites");
    for (const char* shape : {"customer/eye_whites_2", "customer/eye_whites_3"})
        EXPECT_GT(CoverDiffers(round, assets.Load(shape), {-0.8, -0.5, -0.2, 0.15}), 0.03) << shape;
    const Sprite brows = assets.Load("customer/face_base");
    for (const char* other : {"customer/face_base_2", "customer/face_base_3"})
        EXPECT_GT(CoverDiffers(brows, assets.Load(other), {-0.8, 0.05, 0.8, 0.4}), 0.02) << other;
}

}  // namespace
}  // namespace salon::testing::art
