/*
 * Draws small scenes with the software renderer and checks the pixels that come out, mostly
 * against positions and colours worked out by hand. Where no hand value is practical, the expected
 * picture comes from a second source: a float bilinear reference, the same draw nudged off the
 * pixel grid, or another renderer fed the same frames in a different way. Most tests go through a
 * fixture that renders into a fresh texture and counts the pixels differing from the background,
 * so paint in the wrong place is noticed as well as missing paint. The later tests cover state
 * kept between calls: the screen, edited textures, skipped frames and the count of prepared
 * texels. In those the order of edit, Apply and render is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "platform/render/ScreenGate.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/render/PixelTestUtil.hpp"

namespace salon::testing::render {
namespace {
using namespace engine;


// The same opaque black twice: as float components for clearing, and as stored bytes for comparing
// with what At returns.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Rgba kBlackPx{0, 0, 0, 255};

// A texture whose every texel is different, so a misplaced texel shows.
Texture2D Numbered(int w, int h) {
    // Red encodes the column and green the row. The largest texture built here has 4 columns, so
    // red stays at or below 20 + 40 * 3 = 140; from column 6 on it would pass 255 and wrap.
    Texture2D t(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.RowFromTop(row) + x * 4;
            p[0] = static_cast<uint8_t>(20 + 40 * x);
            p[1] = static_cast<uint8_t>(20 + 40 * row);
            // Blue is never zero, so no texel equals the black background and Touched counts each
            // copied one.
            p[2] = 200;
            p[3] = 255;
        }
    // The bytes were written through a raw pointer, so Apply has to follow before the texture is
    // drawn.
    t.Apply();
    return t;
}

Rgba TexelOf(const Texture2D& t, int x, int row) { return At(t, x, row); }

// GoogleTest builds a new fixture object for each test, so the renderer starts fresh every time.
// Within one test it is shared by all Draw calls and may carry state from one to the next.
class SoftwareRendererTest : public ::testing::Test {
protected:
    // Returns an offscreen picture; Render gives the empty texture its size. Items refer to their
    // textures by pointer, so a texture passed in must outlive the call.
    Texture2D Draw(int w, int h, Color clear, std::vector<DrawItem> items) {
        Texture2D out;
        renderer.Render(w, h, clear, items, &out);
        return out;
    }
    // Counts pixels that differ from `background`.
    static int Touched(const Texture2D& t, Rgba background) {
        // The comparison is exact over all four channels, so a pixel off by one in a single
        // channel already counts.
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += At(t, x, y) != background;
        return n;
    }
    SoftwareRenderer renderer;
};

// The 3x2 texture must land on columns 5 to 7 and rows 7 to 8 unchanged. The count of 6 then rules
// out paint anywhere else.
TEST_F(SoftwareRendererTest, WholePixelTranslationCopiesTexelsExactly) {
    const Texture2D tex = Numbered(3, 2);
    const Texture2D out = Draw(12, 10, kBlack, {DrawItem::Whole(tex, Affine2D::Translate(5, 7))});
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(out, 5 + x, 7 + row), TexelOf(tex, x, row));
    EXPECT_EQ(Touched(out, kBlackPx), 6);
}

TEST_F(SoftwareRendererTest, SubPixelPathAgreesWithCopyAtTexelCentres) {
    // A mirrored map goes through the resampling path yet still hits texel centres.
    const Texture2D tex = Numbered(4, 3);
    // x becomes 9 - x, so the centre of texel 0 at 0.5 lands on 8.5, the centre of pixel 8, and
    // texel 3 lands on pixel 5. Each sample therefore falls on a texel centre and no blending may
    // show, which is why equality is exact.
    const Affine2D mirror{-1, 0, 0, 1, 9, 2};
    const Texture2D out = Draw(12, 8, kBlack, {DrawItem::Whole(tex, mirror)});
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(out, 8 - x, 2 + row), TexelOf(tex, x, row));
    EXPECT_EQ(Touched(out, kBlackPx), 12);
}

// The definition the renderer must agree with, in floats: bilinear on premultiplied texels,
// clamped to the source rectangle, composited over an opaque target.
Texture2D Reference(const Texture2D& tex, const Affine2D& map, Color tint, int w, int h, Color clear) {
    // Works backwards: each target pixel centre is mapped into the texture, sampled there, tinted
    // and laid over the clear colour. The target's alpha is never written, so the result holds
    // only for an opaque clear colour.
    Texture2D out(w, h, clear);
    const Affine2D inv = map.Inverse();
    // Colour is multiplied by alpha before blending, so a clear texel adds none of its hidden
    // colour to its neighbours.
    auto texel = [&](int x, int row, int c) {
        // Outside positions repeat the border texel. Without this the picture's rim would read out
        // of bounds.
        x = std::clamp(x, 0, tex.width() - 1);
        row = std::clamp(row, 0, tex.height() - 1);
        const uint8_t* p = tex.RowFromTop(row) + x * 4;
        const float a = p[3] / 255.0f;
        return c == 3 ? a : p[c] / 255.0f * a;
    };
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const Vector2 q = inv.Apply({x + 0.5f, row + 0.5f});
            // The left and top edges belong to the quad, the right and bottom ones do not, so two
            // quads sharing an edge never both claim a pixel.
            if (q.x < 0 || q.y < 0 || q.x >= tex.width() || q.y >= tex.height()) continue;
            // Texel centres sit at half positions. With q.x = 0.75, fx is 0.25, giving 75% of
            // texel 0 and 25% of texel 1.
            const float fx = q.x - 0.5f, fy = q.y - 0.5f;
            // Floor matters below zero: q.x = 0.25 gives fx = -0.25, x0 = -1 and ax = 0.75. Both
            // neighbours clamp to texel 0, so the border stays unmixed; a plain cast would give x0
            // = 0 and a negative weight.
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float ax = fx - x0, ay = fy - y0;
            float s[4];
            for (int c = 0; c < 4; ++c) {
                const float top = texel(x0, y0, c) * (1 - ax) + texel(x0 + 1, y0, c) * ax;
                const float bottom = texel(x0, y0 + 1, c) * (1 - ax) + texel(x0 + 1, y0 + 1, c) * ax;
                // Premultiplied colour takes both the tint's channel and its alpha, while alpha
                // takes the tint's alpha alone. That keeps the sample premultiplied for the next
                // step.
                s[c] = (top * (1 - ay) + bottom * ay) * (c == 3 ? tint.a : (&tint.r)[c] * tint.a);
            }
            uint8_t* d = out.RowFromTop(row) + x * 4;
            // Source-over with a premultiplied sample: the source is added as it is and only the
            // old colour is scaled by the remaining cover.
            for (int c = 0; c < 3; ++c) d[c] = ToByte(s[c] + d[c] / 255.0f * (1 - s[3]));
        }
    return out;
}

TEST_F(SoftwareRendererTest, EveryPathAgreesWithPlainBilinear) {
    // Wide enough for the vector loops, with opaque, translucent and empty texels.
    Texture2D tex(41, 23);
    // Alpha is 0 along every seventh diagonal, 100 in the other texels of each fifth column and
    // 255 elsewhere. In row 0, x = 0 and x = 7 are clear and x = 5 is translucent, so the kinds
    // alternate within short distances.
    for (int row = 0; row < 23; ++row)
        for (int x = 0; x < 41; ++x) {
            uint8_t* p = tex.RowFromTop(row) + x * 4;
            p[0] = static_cast<uint8_t>(x * 6);
            p[1] = static_cast<uint8_t>(row * 11);
            p[2] = static_cast<uint8_t>((x * row) & 0xFF);
            p[3] = (x + row) % 7 == 0 ? 0 : (x % 5 == 0 ? 100 : 255);
        }
    tex.Apply();
    struct Case {
        const char* name;
        Affine2D map;
        Color tint;
    } cases[] = {
        {"sub-pixel", Affine2D::Translate(3.3f, 2.7f), Color::White()},
        {"sub-pixel tinted", Affine2D::Translate(-2.6f, 1.45f), {0.5f, 1, 0.8f, 0.7f}},
        {"scaled", Affine2D::Translate(1.2f, 0.4f) * Affine2D::Scale(1.37f, 0.9f), Color::White()},
        {"shrunk", Affine2D::Translate(5.5f, 3.25f) * Affine2D::Scale(0.55f, 0.6f), Color::White()},
        {"mirrored", Affine2D{-1.25f, 0, 0, 1, 50.3f, 1.1f}, Color::White()},
        {"rotated", Affine2D::Translate(22, 4) * Affine2D::RotateDegrees(23), Color::White()},
        {"rotated tinted", Affine2D::Translate(30, 30) * Affine2D::RotateDegrees(-140) * Affine2D::Scale(1.2f, 1.2f),
         {1, 0.5f, 0.5f, 0.8f}},
    };
    // The named cases come first, so an index below their count identifies them later on.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // And a spread of arbitrary maps: tiny to huge scales, any angle, mirrored or not.
    std::mt19937 rng(12345);
    // Captures the generator by reference, so each call moves the one seeded sequence on and the
    // maps differ from each other.
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 40; ++i) {
        // Drawing the exponent evenly spreads the scales by ratio: from about 0.08 to about 20,
        // with shrinking and enlarging both well represented.
        const float scale = std::exp(uniform(-2.5f, 3.0f));
        const Affine2D map = Affine2D::Translate(uniform(-20, 70), uniform(-20, 50)) *
                             Affine2D::RotateDegrees(uniform(0, 360)) *
                             Affine2D::Scale(scale * (i % 3 == 0 ? -1.0f : 1.0f), scale * uniform(0.5f, 2));
        all.push_back({"random", map, i % 2 ? Color::White() : Color{0.9f, 0.7f, 1, 0.6f}});
    }
    // Opaque, as Reference requires, and with three different channels so that a swapped channel
    // would show.
    const Color clear{0.1f, 0.2f, 0.3f, 1};
    for (size_t index = 0; index < all.size(); ++index) {
        const Case& c = all[index];
        const Texture2D out = Draw(60, 40, clear, {DrawItem::Whole(tex, c.map, c.tint)});
        const Texture2D want = Reference(tex, c.map, c.tint, 60, 40, clear);
        int bad = 0, touched = 0;
        for (int row = 0; row < 40; ++row)
            for (int x = 0; x < 60; ++x) {
                // Two steps of difference per channel are allowed for rounding between float and
                // fixed point.
                bad += !Near(At(out, x, row), At(want, x, row), 2);
                // Counts pixels that differ, in either picture, from the reference's top left
                // pixel.
                touched += At(out, x, row) != At(want, 0, 0) || At(want, x, row) != At(want, 0, 0);
            }
        // Float and fixed point may disagree on a pixel whose centre lies on the quad's edge.
        EXPECT_LE(bad, 3) << c.name << " #" << index;
        // Two uniform pictures would agree without proving anything, so the named cases must show
        // real content. Random maps are exempt because they may miss the target or shrink to a few
        // pixels.
        if (index < std::size(cases)) {
            EXPECT_GT(touched, 200) << c.name;
        }
    }
}

// White texels over black make the expected value the tint itself: 0.5 gives 127.5, stored as 128,
// and 0.25 gives 63.75, stored as 64. The target stays opaque even where the tint is translucent
// or fully clear.
TEST_F(SoftwareRendererTest, TintMultipliesEveryChannel) {
    const Texture2D white(2, 2, {1, 1, 1, 1});
    struct Case {
        Color tint;
        Rgba expected;  // over opaque black
    } cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{0.5f, 1, 0.25f, 1}, {128, 255, 64, 255}},
        {{1, 0, 0, 0.5f}, {128, 0, 0, 255}},
        {{1, 1, 1, 0}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        // One whole-pixel and one fractional position, so tinting is checked with and without
        // resampling. Pixel (2, 1) lies well inside the quad in both.
        for (const Affine2D& map : {Affine2D::Translate(1, 1), Affine2D::Translate(1.25f, 1)}) {
            const Texture2D out = Draw(4, 4, kBlack, {DrawItem::Whole(white, map, c.tint)});
            EXPECT_TRUE(Near(At(out, 2, 1), c.expected, 1)) << At(out, 2, 1) << " vs " << c.expected;
        }
    }
}

// The rectangle is x, y, width, height, covering columns 1 to 3 and rows 2 to 3. The two pixels
// read are its opposite corners, and 3 * 2 gives the 6 touched.
TEST_F(SoftwareRendererTest, SolidItemsFillTheirRectangleWithTheTint) {
    const Texture2D out = Draw(6, 6, kBlack, {DrawItem::Solid({1, 2, 3, 2}, {0, 0, 1, 0.5f})});
    EXPECT_TRUE(Near(At(out, 1, 2), Rgba{0, 0, 128, 255}, 1));
    EXPECT_TRUE(Near(At(out, 3, 3), Rgba{0, 0, 128, 255}, 1));
    EXPECT_EQ(Touched(out, kBlackPx), 6);
}

// Stored colour is not premultiplied, so the blend must divide by the resulting alpha. In the last
// case alpha is 0.5 + 0.5 * 0.5 = 0.75, stored as 191; red is 0.5 / 0.75, stored as 170, and blue
// is 0.25 / 0.75, stored as 85.
TEST_F(SoftwareRendererTest, SourceOverStaysCorrectOnTranslucentTargets) {
    const Texture2D halfRed(1, 1, {1, 0, 0, 0.5f});
    struct Case {
        Color clear;
        Rgba expected;
    } cases[] = {
        {{0, 0, 1, 1}, {128, 0, 127, 255}},        // opaque below: ordinary mix
        {{0, 0, 0, 0}, {255, 0, 0, 128}},          // nothing below: the source itself, not darkened
        {{0, 0, 1, 0.5f}, {170, 0, 85, 191}},      // half blue below: 2/3 red, 1/3 blue, 3/4 cover
    };
    for (const Case& c : cases) {
        // The tiny enlargement still covers the single pixel but is no plain translation, so the
        // same sums are asked of both kinds of draw.
        for (const Affine2D& map : {Affine2D::Translate(0, 0), Affine2D::Scale(1.0001f, 1.0001f)}) {
            const Texture2D out = Draw(1, 1, c.clear, {DrawItem::Whole(halfRed, map)});
            EXPECT_TRUE(Near(At(out, 0, 0), c.expected, 1)) << At(out, 0, 0) << " vs " << c.expected;
        }
    }
}

TEST_F(SoftwareRendererTest, RotationByNinetyDegreesTurnsTheTexels) {
    const Texture2D tex = Numbered(2, 3);
    // (u, v) -> (-v, u), then moved so the quad spans x 7..10, y 10..12.
    const Affine2D map = Affine2D::Translate(10, 10) * Affine2D::RotateDegrees(90);
    const Texture2D out = Draw(16, 16, kBlack, {DrawItem::Whole(tex, map)});
    // The centre of texel (x, row) goes to (9.5 - row, 10.5 + x), which is pixel (9 - row, 10 +
    // x). Texel (0, 2), for example, ends at (7, 10).
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 2; ++x)
            EXPECT_TRUE(Near(At(out, 9 - row, 10 + x), TexelOf(tex, x, row), 1))
                << "texel " << x << "," << row << " -> " << At(out, 9 - row, 10 + x);
    EXPECT_EQ(Touched(out, kBlackPx), 6);
}

// The quad covers columns 2 to 5. Their centres fall at 0.25, 0.75, 1.25 and 1.75 in the texture,
// which gives white shares of 0, 25, 75 and 100 percent: the outer two are clamped to the border
// texel, the inner two are 64 and 191.
TEST_F(SoftwareRendererTest, ScaleTwoCoversFourTimesTheAreaAndInterpolates) {
    Texture2D tex(2, 1);
    tex.SetPixel(1, 0, {1, 1, 1, 1});
    tex.SetPixel(0, 0, kBlack);
    tex.Apply();
    const Texture2D out = Draw(8, 4, {0, 0, 1, 1}, {DrawItem::Whole(tex, Affine2D::Translate(2, 1) *
                                                                           Affine2D::Scale(2, 2))});
    // The background is blue because one end of the picture is black; on black those pixels would
    // not be counted among the 8.
    const Rgba blue{0, 0, 255, 255};
    EXPECT_EQ(Touched(out, blue), 8);
    for (int row : {1, 2}) {
        EXPECT_EQ(At(out, 2, row), kBlackPx);
        EXPECT_TRUE(Near(At(out, 3, row), Rgba{64, 64, 64, 255}, 1)) << At(out, 3, row);
        EXPECT_TRUE(Near(At(out, 4, row), Rgba{191, 191, 191, 255}, 1)) << At(out, 4, row);
        EXPECT_EQ(At(out, 5, row), (Rgba{255, 255, 255, 255}));
    }
}

TEST_F(SoftwareRendererTest, SourceRectangleNeverBleedsFromNeighbours) {
    // An atlas: red on the left, green on the right; only the green half is drawn, enlarged.
    Texture2D atlas(4, 1, {1, 0, 0, 1});
    atlas.SetPixel(2, 0, {0, 1, 0, 1});
    atlas.SetPixel(3, 0, {0, 1, 0, 1});
    atlas.Apply();
    // The source rectangle's corner, not the atlas's, is the item's origin, so the quad spans 0.3
    // to 6.3. The centre of pixel 0 falls 0.07 texels inside the green half, where unclamped
    // sampling would mix in about 43% of the red neighbour.
    DrawItem item{&atlas, {2, 0, 2, 1}, Affine2D::Translate(0.3f, 0) * Affine2D::Scale(3, 3), {}, {}};
    const Texture2D out = Draw(8, 3, kBlack, {item});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) {
            const Rgba p = At(out, x, y);
            EXPECT_EQ(p[0], 0) << x << "," << y;
        }
    // Column centres 0.5 to 5.5 lie inside the quad and 6.5 does not, so 6 columns by 3 rows are
    // painted.
    EXPECT_EQ(Touched(out, kBlackPx), 18);
}

TEST_F(SoftwareRendererTest, ItemsAreClippedToTheTargetAndToTheirClip) {
    const Texture2D tex(10, 10, {1, 1, 1, 1});
    const Rgba white{255, 255, 255, 255};
    // Quads hanging over the left, top, right and bottom edges, one of them rotated and one 400
    // pixels wide starting far to the left. Each still overlaps the target and so must leave some
    // paint.
    const std::vector<Affine2D> maps = {
        Affine2D::Translate(-5, -5), Affine2D::Translate(3, 3), Affine2D::Translate(-4.5f, 3.5f),
        Affine2D::Translate(4, -2) * Affine2D::RotateDegrees(30),
        Affine2D::Translate(-100, 2) * Affine2D::Scale(40, 40),
    };
    for (const Affine2D& map : maps) {
        const Texture2D out = Draw(6, 6, kBlack, {DrawItem::Whole(tex, map)});
        EXPECT_GT(Touched(out, kBlackPx), 0);
    }
    // Exactly the corner that lies on the target.
    EXPECT_EQ(Touched(Draw(6, 6, kBlack, {DrawItem::Whole(tex, Affine2D::Translate(-5, -5))}), kBlackPx), 25);
    // Of the 10x10 quad starting at (3, 3), only columns and rows 3 to 5 are on the target, hence
    // 9; the shifted one above keeps 5 by 5.
    EXPECT_EQ(Touched(Draw(6, 6, kBlack, {DrawItem::Whole(tex, Affine2D::Translate(3, 3))}), kBlackPx), 9);

    DrawItem clipped = DrawItem::Whole(tex, Affine2D::Translate(0.5f, 0.5f) * Affine2D::Scale(0.7f, 0.7f));
    // The clip is in target pixels and is not moved or scaled by the item's map. The quad reaches
    // from 0.5 to 7.5, so the clip alone decides the result: columns 2 to 4 and rows 1 to 2.
    clipped.clip = RectInt{2, 1, 3, 2};
    const Texture2D out = Draw(8, 8, kBlack, {clipped});
    EXPECT_EQ(Touched(out, kBlackPx), 6);
    EXPECT_EQ(At(out, 2, 1), white);
    EXPECT_EQ(At(out, 4, 2), white);
}

TEST_F(SoftwareRendererTest, DegenerateItemsDrawNothing) {
    const Texture2D tex(4, 4, {1, 1, 1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Texture2D empty;
    // In order: a map without an inverse, a map holding NaN, a texture without pixels, a source of
    // zero width, a source wholly outside the texture, and a solid of zero width. One frame holds
    // them all, so any stray pixel fails the test.
    std::vector<DrawItem> items = {
        DrawItem::Whole(tex, Affine2D::Scale(0, 3)),
        DrawItem::Whole(tex, Affine2D::Translate(nan, 1)),
        DrawItem::Whole(empty),
        {&tex, {3, 3, 0, 2}, {}, {}, {}},
        {&tex, {10, 10, 4, 4}, {}, {}, {}},
        DrawItem::Solid({1, 1, 0, 5}, {1, 1, 1, 1}),
    };
    EXPECT_EQ(Touched(Draw(6, 6, kBlack, items), kBlackPx), 0);
}

// Green covers only columns and rows 1 to 2, so the corners (0, 0) and (3, 3) must keep the red
// drawn first.
TEST_F(SoftwareRendererTest, LaterItemsPaintOverEarlierOnes) {
    const Texture2D red(4, 4, {1, 0, 0, 1}), green(2, 2, {0, 1, 0, 1});
    const Texture2D out = Draw(4, 4, kBlack, {DrawItem::Whole(red), DrawItem::Whole(green, Affine2D::Translate(1, 1))});
    EXPECT_EQ(At(out, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(out, 1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(out, 3, 3), (Rgba{255, 0, 0, 255}));
}

// Both draws use the fixture's one renderer, so anything it kept from the red picture has to be
// given up once the edit is applied.
TEST_F(SoftwareRendererTest, EditedTexturesShowAfterApply) {
    Texture2D tex(1, 1, {1, 0, 0, 1});
    EXPECT_EQ(At(Draw(1, 1, kBlack, {DrawItem::Whole(tex)}), 0, 0), (Rgba{255, 0, 0, 255}));
    tex.SetPixel(0, 0, {0, 1, 0, 1});
    tex.Apply();
    EXPECT_EQ(At(Draw(1, 1, kBlack, {DrawItem::Whole(tex)}), 0, 0), (Rgba{0, 255, 0, 255}));
}

TEST_F(SoftwareRendererTest, OffscreenRendersLeaveTheScreenAlone) {
    Texture2D probe;
    // ReadScreen reports failure until a frame has been rendered to the screen.
    EXPECT_FALSE(renderer.ReadScreen(probe)) << "nothing on screen yet";

    const Texture2D tex = Numbered(2, 2);
    const std::vector<DrawItem> items = {DrawItem::Whole(tex, Affine2D::Translate(1, 0))};
    // A null target means the screen.
    renderer.Render(4, 3, {0, 0, 1, 1}, items, nullptr);

    // Deliberately the wrong size: Render must resize a texture that already has pixels.
    Texture2D photo(1, 1);
    const uint64_t version = photo.version();
    renderer.Render(5, 2, Color::Clear(), items, &photo);
    EXPECT_EQ(photo.width(), 5);
    EXPECT_EQ(photo.height(), 2);
    // New contents must raise the version, or a reader comparing versions would take the old
    // picture for current.
    EXPECT_GT(photo.version(), version);
    EXPECT_EQ(At(photo, 0, 0), (Rgba{0, 0, 0, 0}));
    // The item sits one pixel to the right, so texel (1, 1) is found at (2, 1).
    EXPECT_EQ(At(photo, 2, 1), TexelOf(tex, 1, 1));

    // A photo may be drawn into itself: the old picture is what gets drawn.
    const std::vector<DrawItem> again = {DrawItem::Whole(photo, Affine2D::Translate(-1, 0))};
    // Target and source are the same texture here. Clearing the target before reading the source
    // would lose the picture; what was at (2, 1) must arrive at (1, 1).
    renderer.Render(5, 2, Color::Clear(), again, &photo);
    EXPECT_EQ(At(photo, 1, 1), TexelOf(tex, 1, 1));

    Texture2D screen;
    // Two photos of another size were made since the screen was drawn, and it must still have its
    // own 4x3 size, blue background and picture.
    ASSERT_TRUE(renderer.ReadScreen(screen));
    EXPECT_EQ(screen.width(), 4);
    EXPECT_EQ(screen.height(), 3);
    EXPECT_EQ(At(screen, 0, 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(screen, 1, 0), TexelOf(tex, 0, 0));
}

// Frames nobody reads are skipped; photos never are, and a screen drawn after skipped frames is
// the very picture a renderer that drew every frame makes.
TEST_F(SoftwareRendererTest, AGateSkipsUnreadScreensButNeverPhotosAndDrawsTheRestExactly) {
    // The gate forwards to the fixture's renderer and asks drawScreen whether a screen frame is
    // wanted. The callback captures the flag by reference, so changing the flag takes effect at
    // the next Render.
    ScreenGate gate(renderer);
    bool wanted = true;
    gate.drawScreen = [&] { return wanted; };
    Texture2D moving = Numbered(3, 3);
    // The item points at the moving texture, so a frame shows the texels as they are when it is
    // rendered. The quarter-pixel steps mix whole-pixel and fractional positions.
    const auto frame = [&](int i) {
        return std::vector<DrawItem>{DrawItem::Whole(moving, Affine2D::Translate(0.25f * i, 0.5f * i))};
    };
    // The control: it receives the same screen frames and edits but never skips one.
    SoftwareRenderer everyFrame;

    gate.Render(8, 6, kBlack, frame(0), nullptr);
    everyFrame.Render(8, 6, kBlack, frame(0), nullptr);
    Texture2D first;
    ASSERT_TRUE(gate.ReadScreen(first));

    wanted = false;
    for (int i = 1; i < 5; ++i) {
        // The texture changes during the skipped frames, so the gated renderer misses four edits
        // and has to catch up when it next draws.
        moving.SetPixel(1, 1, {0.1f * i, 0, 0, 1});
        moving.Apply();
        gate.Render(8, 6, kBlack, frame(i), nullptr);
        everyFrame.Render(8, 6, kBlack, frame(i), nullptr);
    }
    EXPECT_EQ(gate.skipped(), 4);
    Texture2D screen;
    ASSERT_TRUE(gate.ReadScreen(screen));
    EXPECT_EQ(screen.Pixels(), first.Pixels()) << "a skipped frame leaves the screen as it was";
    Texture2D photo;
    // The screen is still unwanted at this point, which is what shows that an offscreen target
    // bypasses the gate.
    gate.Render(3, 3, Color::Clear(), frame(0), &photo);
    EXPECT_EQ(photo.width(), 3) << "offscreen pictures are always drawn";
    EXPECT_EQ(At(photo, 0, 0), TexelOf(moving, 0, 0));

    wanted = true;
    gate.Render(8, 6, kBlack, frame(5), nullptr);
    everyFrame.Render(8, 6, kBlack, frame(5), nullptr);
    Texture2D expected;
    ASSERT_TRUE(gate.ReadScreen(screen));
    ASSERT_TRUE(everyFrame.ReadScreen(expected));
    EXPECT_EQ(screen.Pixels(), expected.Pixels());
    // Guards against a gate that never draws again, whose screen would still be the first one.
    EXPECT_NE(screen.Pixels(), first.Pixels());
    // Still 4: neither the photo nor the wanted frame was counted as skipped.
    EXPECT_EQ(gate.skipped(), 4);
}

}  // namespace
}  // namespace salon::testing::render

namespace salon::testing::render {
namespace {

// Rows of clear, opaque and translucent texels in spans of every length, short and long.
Texture2D Spans(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Texture2D t(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w;) {
            // Every third row has runs of 1 to 3 texels, the others runs of up to 40.
            const int len = std::uniform_int_distribution<int>(1, row % 3 == 0 ? 3 : 40)(rng);
            const int kind = std::uniform_int_distribution<int>(0, 2)(rng);
            // The inner loop advances the outer loop's x, and the cap at w cuts the last run at
            // the row's end.
            for (int end = std::min(w, x + len); x < end; ++x) {
                uint8_t* p = t.RowFromTop(row) + x * 4;
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(rng());
                // Translucent alpha is 1 to 254, so it never falls into the other two kinds. Clear
                // texels keep random colours, which would show if they leaked into the result.
                p[3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(1 + rng() % 254);
            }
        }
    t.Apply();
    return t;
}

// Whole-pixel draws go span by span; a draw nudged by a millionth of a pixel samples the same
// texels one by one through the resampling path, and must come out the same to the byte, also
// after an edit that turns clear texels opaque and opaque ones translucent.
TEST(SoftwareRendererSpans, WholePixelDrawsMatchTexelByTexelBlending) {
    Texture2D tex = Spans(97, 23, 5);
    Texture2D backdrop = Spans(120, 40, 6);
    // Only alpha is overwritten: the target becomes opaque but keeps its varied colours.
    for (int row = 0; row < backdrop.height(); ++row)
        for (int x = 0; x < backdrop.width(); ++x) backdrop.RowFromTop(row)[x * 4 + 3] = 255;
    backdrop.Apply();
    SoftwareRenderer renderer;
    // Plain, opaque tint and translucent tint on the whole picture, then two cropped sources with
    // clips. The first clip cuts the item, columns 7 to 67, on the left at 20; the second cuts
    // columns 7 to 86 on both sides, leaving 9 to 41.
    const struct {
        Color tint;
        RectInt src;
        std::optional<RectInt> clip;
    } cases[] = {
        {Color::White(), {0, 0, 97, 23}, std::nullopt},
        {Color{0.8f, 0.5f, 0.3f, 1}, {0, 0, 97, 23}, std::nullopt},
        {Color{1, 0.9f, 0.7f, 0.6f}, {0, 0, 97, 23}, std::nullopt},
        {Color::White(), {13, 2, 61, 17}, RectInt{20, 0, 51, 40}},
        {Color{0.4f, 1, 0.6f, 1}, {5, 1, 80, 20}, RectInt{9, 3, 33, 30}},
    };
    // The second pass reuses the renderer, which has by then drawn the texture as it was before
    // the edit.
    for (int edited = 0; edited < 2; ++edited) {
        if (edited) {
            for (int row = 4; row < 15; ++row)
                for (int x = 30; x < 70; ++x) {
                    uint8_t* p = tex.RowFromTop(row) + x * 4;
                    // Each kind changes into another: clear to opaque, opaque to translucent,
                    // translucent to clear. Run boundaries remembered from before the edit would
                    // therefore be wrong.
                    p[3] = p[3] == 0 ? 255 : p[3] == 255 ? 128 : 0;
                }
            // The rectangle is x, y, width, height and must enclose every changed texel: columns
            // 30 to 69 and rows 4 to 14.
            tex.Apply({30, 4, 40, 11});
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "edited " << edited << ", src x " << c.src.x << ", alpha " << c.tint.a);
            auto draw = [&](float nudge) {
                // Each draw starts from its own copy of the backdrop, so the two results do not
                // build on each other.
                Texture2D target = backdrop;
                DrawItem item{&tex, c.src, Affine2D::Translate(7 + nudge, 9), c.tint, c.clip};
                renderer.Draw(target, item);
                return target;
            };
            // Floats near 7 are about 0.0000005 apart, so the nudge survives the addition and the
            // map is no longer a whole-pixel one. At a much larger offset it would be rounded away
            // and both draws would take the same path.
            const Texture2D spans = draw(0), oneByOne = draw(1e-6f);
            // Two draws that painted nothing would also be equal, so the picture must first differ
            // from the backdrop.
            EXPECT_NE(spans.Pixels(), backdrop.Pixels());
            EXPECT_EQ(spans.Pixels(), oneByOne.Pixels());
        }
    }
}

}  // namespace
}  // namespace salon::testing::render

namespace salon::testing::render {
namespace {
using namespace engine;

// A frame bringing many new texels has them premultiplied side by side: it draws what a renderer
// that met each texture in a frame of its own draws, counts the same texels, and a later edit
// still refreshes only its part.
TEST(SoftwareRendererSideBySide, AFrameOfNewTexturesDrawsAsTexturesMetOneByOne) {
    std::vector<Texture2D> textures;
    // The vector is filled before any item is made, because items keep pointers to its elements
    // and growing it would move them.
    for (unsigned i = 0; i < 5; ++i) textures.push_back(Spans(260 + 17 * static_cast<int>(i), 240, 20 + i));
    Texture2D missing;  // no pixels: drawn as nothing either way
    std::vector<DrawItem> items;
    for (size_t i = 0; i < textures.size(); ++i) {
        const float at = static_cast<float>(i);
        // The pictures overlap and are slightly translucent, so a wrong texel in a lower one can
        // still show through.
        items.push_back(DrawItem::Whole(textures[i], Affine2D::Translate(11.0f * at, 7.5f * at), Color{1, 1, 1, 0.9f}));
        items.push_back(DrawItem::Whole(missing));
    }
    SoftwareRenderer together, alone;
    together.Render(320, 300, kBlack, items, nullptr);
    // Each pass brings in at most one new texture. These frames only warm the renderer up; the
    // full frame after them is the one compared.
    for (const DrawItem& item : items) alone.Render(320, 300, kBlack, std::span(&item, 1), nullptr);
    alone.Render(320, 300, kBlack, items, nullptr);
    Texture2D a, b;
    ASSERT_TRUE(together.ReadScreen(a));
    ASSERT_TRUE(alone.ReadScreen(b));
    EXPECT_EQ(a.Pixels(), b.Pixels());
    // The count is cumulative, so preparing a texture again in the closing full frame would make
    // the two differ.
    EXPECT_EQ(together.PreparedTexels(), alone.PreparedTexels());
    EXPECT_EQ(together.CachedTextureCount(), alone.CachedTextureCount());

    const uint64_t before = together.PreparedTexels();
    // The index picks the alpha byte of texel 9 in row 5, and the rectangle given to Apply names
    // just that texel. Preparing the whole texture again would add 294 * 240 = 70560 instead of 1.
    textures[2].RowFromTop(5)[4 * 9 + 3] = 255;
    textures[2].Apply({9, 5, 1, 1});
    together.Render(320, 300, kBlack, items, nullptr);
    EXPECT_EQ(together.PreparedTexels() - before, 1u) << "the edit alone";
}

}  // namespace
}  // namespace salon::testing::render
