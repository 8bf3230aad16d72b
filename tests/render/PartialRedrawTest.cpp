/*
 * Compares a renderer that redraws only what changed with one that redraws everything, pixel for
 * pixel. The fixture keeps one list of draw items; a test edits it or a texture, then calls Frame,
 * which draws the list with both renderers and compares their screens. LastRedrawn then tells how
 * much the partial one touched, so a test can also demand that small changes stay small. The
 * partial renderer works from the last screen it drew, so tests draw once before the change they
 * want to measure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/render/SoftwareRenderer.hpp"
#include "tests/render/PixelTestUtil.hpp"

namespace salon::testing::render {
namespace {
using namespace engine;

constexpr int kW = 160, kH = 120;
constexpr Color kBackground{0.9f, 0.8f, 0.85f, 1};

// A soft blob with a transparent margin and a translucent rim, every texel its own colour.
Texture2D Blob(int w, int h, int seed) {
    Texture2D t(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (row + 0.5f) / h - 0.5f;
            // Full strength up to a distance of about 0.37 from the centre, fading to nothing at
            // 0.45. The centre gives 0.45 * 12 = 5.4, clamped to 1; the left column of a 24-wide
            // blob lies at least 0.479 out, which is negative and clamps to 0.
            const float edge = (0.45f - std::sqrt(dx * dx + dy * dy)) * 12.0f;
            uint8_t* p = t.RowFromTop(row) + x * 4;
            // The sum may pass 255 and wraps: the largest, 40 + 7 * 41 + 90 = 417, is stored as
            // 161. Since 7 and 11 are odd, columns and rows still get different values after
            // wrapping, so a picture drawn one texel off does not match.
            p[0] = static_cast<uint8_t>(40 + 7 * x + seed * 30);
            p[1] = static_cast<uint8_t>(30 + 11 * row);
            p[2] = static_cast<uint8_t>(200 - seed * 20);
            p[3] = static_cast<uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255.0f);
        }
    t.Apply();
    return t;
}

// Exact on purpose: a difference of one step in one channel fails, so both ways of drawing must
// round alike.
bool SamePixels(const Texture2D& a, const Texture2D& b) {
    return a.width() == b.width() && a.height() == b.height() && a.Pixels() == b.Pixels();
}

RectInt Cover(const std::vector<RectInt>& rects) {
    // Starts empty, and Union must not take that for a point at 0,0: the cover of a small edit
    // near 105,66 would then stretch to the corner and fail its size limit.
    RectInt all;
    for (const RectInt& r : rects) all = RectInt::Union(all, r);
    return all;
}

// Every screen frame drawn twice, redrawing what changed and drawing everything, to compare.
class PartialRedrawTest : public ::testing::Test {
public:
    // The reference: with partial redraw off it paints every frame from nothing and cannot carry
    // over old pixels.
    PartialRedrawTest() { full.SetPartialRedraw(false); }

    // Draws the scene; false if the partial picture differs from the whole one.
    bool Frame(Color clear = kBackground) {
        // A null target means the screen. Each call also sets the picture that the next partial
        // redraw starts from.
        partial.Render(kW, kH, clear, items, nullptr);
        full.Render(kW, kH, clear, items, nullptr);
        return SamePixels(partial.Screen(), full.Screen());
    }
    bool Whole() const {
        // True only for one rectangle of exactly the screen's size. An empty list gives false, so
        // a false result alone does not prove that something was drawn.
        const auto& r = partial.LastRedrawn();
        return r.size() == 1 && r[0] == RectInt{0, 0, kW, kH};
    }

    SoftwareRenderer partial, full;
    // Must be declared before items, which point into this vector and are initialised after it.
    // Adding a texture later could move the others and leave those pointers dangling.
    std::vector<Texture2D> textures = [] {
        std::vector<Texture2D> t;
        for (int i = 0; i < 4; ++i) t.push_back(Blob(24 + 6 * i, 20 + 4 * i, i));
        return t;
    }();
    // Later items are drawn over earlier ones. The last solid lies on the first blob, which spans
    // x 10 to 33 and y 12 to 31, so swapping the two is visible.
    std::vector<DrawItem> items = {
        DrawItem::Whole(textures[0], Affine2D::Translate(10, 12)),
        DrawItem::Whole(textures[1], Affine2D::Translate(30.4f, 20.7f)),
        DrawItem::Whole(textures[2], Affine2D::Translate(70, 40) * Affine2D::RotateDegrees(25)),
        DrawItem::Whole(textures[3], Affine2D::Translate(90, 60) * Affine2D::Scale(1.5f, 1.5f),
                        Color{1, 0.6f, 0.4f, 0.8f}),
        DrawItem::Solid({100, 5, 30, 20}, Color{0.2f, 0.5f, 0.3f, 0.6f}),
        DrawItem::Solid({12, 14, 20, 16}, Color{0.9f, 0.2f, 0.1f, 0.5f}),
    };
};

TEST_F(PartialRedrawTest, EachKindOfChangeRedrawsOnlyWhereItShows) {
    // Indexes shift along the way: once item 1 is erased, items[3] is the green solid and items[4]
    // the red one. The clip ends at x 100, where the green solid begins, so that case makes it
    // vanish.
    const struct {
        const char* change;
        std::function<void(PartialRedrawTest&)> apply;
    } cases[] = {  // each from the scene the one before left
        {"two items swap order", [](auto& t) { std::swap(t.items[0], t.items[5]); }},
        {"and back", [](auto& t) { std::swap(t.items[0], t.items[5]); }},
        {"a whole-pixel item moves", [](auto& t) { t.items[0].toTarget = Affine2D::Translate(14, 15); }},
        {"a sub-pixel item moves by a fraction",
         [](auto& t) { t.items[1].toTarget = Affine2D::Translate(30.9f, 20.2f); }},
        {"a rotated item turns",
         [](auto& t) { t.items[2].toTarget = Affine2D::Translate(70, 40) * Affine2D::RotateDegrees(31); }},
        {"an item appears", [](auto& t) { t.items.push_back(DrawItem::Whole(t.textures[0], Affine2D::Translate(120, 80))); }},
        {"an item disappears", [](auto& t) { t.items.erase(t.items.begin() + 1); }},
        {"an item fades", [](auto& t) { t.items[3].tint.a = 0.3f; }},
        {"an item changes sprite", [](auto& t) { t.items[0].texture = &t.textures[1];
                                                   t.items[0].src = {0, 0, 30, 24}; }},
        {"an item gets a clip", [](auto& t) { t.items[3].clip = RectInt{0, 0, 100, 75}; }},
        {"a solid changes colour", [](auto& t) { t.items[4].tint = Color{0.8f, 0.1f, 0.1f, 1}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Draws the scene left by the previous case, so that the second Frame sees this case's
        // change and no other.
        ASSERT_TRUE(Frame());
        const Texture2D before = partial.Screen();
        c.apply(*this);
        ASSERT_TRUE(Frame()) << "partial redraw differs from a whole one";
        EXPECT_FALSE(Whole()) << "a small change redraws the whole screen";
        int64_t area = 0;
        for (const RectInt& r : partial.LastRedrawn()) area += int64_t{r.w} * r.h;
        // The limit is 6400 of the 19200 pixels. Overlapping rectangles are counted twice, which
        // only makes the check stricter.
        EXPECT_LT(area, kW * kH / 3);
        // Without this, a change hidden under other items would pass the comparison and prove
        // nothing.
        EXPECT_FALSE(SamePixels(before, partial.Screen())) << "the change shows nowhere";
    }
}

TEST_F(PartialRedrawTest, NothingChangedRedrawsNothing) {
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Whole()) << "the first frame is drawn whole";
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(partial.LastRedrawn().empty());
}

TEST_F(PartialRedrawTest, CameraMovesBackgroundChangesAndResizesRedrawEverything) {
    ASSERT_TRUE(Frame());
    // The shift stands on the left, so it applies after each item's own scale and rotation and
    // moves all of them by the same 3, -2. On the right, the item scaled by 1.5 would move by 4.5,
    // -3.
    for (DrawItem& item : items) item.toTarget = Affine2D::Translate(3, -2) * item.toTarget;
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Whole()) << "the camera moved";
    ASSERT_TRUE(Frame(Color{0.1f, 0.1f, 0.3f, 1}));
    EXPECT_TRUE(Whole()) << "the background colour changed";
    // Only the partial renderer draws at the new width, and Whole() knows just the old size, so
    // the rectangle is compared directly.
    partial.Render(kW + 8, kH, kBackground, items, nullptr);
    EXPECT_EQ(partial.LastRedrawn(), (std::vector<RectInt>{{0, 0, kW + 8, kH}}));
}

TEST_F(PartialRedrawTest, AnOpaqueBackdropStandsInForTheClearAndItsSwapRedrawsAll) {
    Texture2D backdrop(kW, kH, Color{0.3f, 0.6f, 0.9f, 1});
    Texture2D other(kW, kH, Color{0.6f, 0.3f, 0.1f, 1});
    items.insert(items.begin(), DrawItem::Whole(backdrop));
    ASSERT_TRUE(Frame());
    // With the backdrop inserted in front, this is the sub-pixel blob that was items[1]. A small
    // move above the backdrop must still be a partial redraw.
    items[2].toTarget = Affine2D::Translate(31, 22);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(Whole());
    items[0].texture = &other;
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Whole());
}

TEST_F(PartialRedrawTest, AnEditedPartOfATextureRedrawsWhereThatPartShows) {
    Texture2D canvas(40, 40, Color{0.5f, 0.5f, 0.5f, 1});
    items.push_back(DrawItem::Whole(canvas, Affine2D::Translate(100.5f, 60)));
    ASSERT_TRUE(Frame());
    for (int y = 30; y < 34; ++y)
        for (int x = 5; x < 9; ++x) canvas.SetPixel(x, y, Color{1, 0, 0, 1});
    // SetPixel counts rows from the bottom and Apply from the top: rows 30 to 33 of 40 are rows 6
    // to 9 from the top, so the block starts at 40 - 34 = 6.
    canvas.Apply({5, 40 - 34, 4, 4});  // rows from the top
    ASSERT_TRUE(Frame());
    ASSERT_FALSE(partial.LastRedrawn().empty());
    const RectInt redrawn = Cover(partial.LastRedrawn());
    // The texels span x 5 to 9 in the texture, which lands on 105.5 to 109.5 and touches the five
    // pixels 105 to 109. Downwards, 60 + 6 gives rows 66 to 69.
    EXPECT_EQ(RectInt::Intersect(redrawn, {105, 66, 5, 4}), (RectInt{105, 66, 5, 4}));
    EXPECT_LE(redrawn.w * redrawn.h, 12 * 12) << "the edit is 4x4 texels";
    // A whole-picture edit redraws where the texture shows.
    canvas.Fill(Color{0, 0, 1, 1});
    ASSERT_TRUE(Frame());
    // The texture reaches from x 100.5 to 140.5, so the 39 columns 101 to 139 are fully covered.
    // The half-covered columns at both ends are not demanded here.
    EXPECT_EQ(RectInt::Intersect(Cover(partial.LastRedrawn()), {101, 60, 39, 40}), (RectInt{101, 60, 39, 40}));
}

// A photo: the renderer draws into a texture that the screen shows, between screen frames.
TEST_F(PartialRedrawTest, APhotoRenderedBetweenFramesShowsAndLeavesTheScreenTrackingAlone) {
    Texture2D photo;
    std::vector<DrawItem> shot = {DrawItem::Whole(textures[2], Affine2D::Translate(5, 5))};
    // Both renderers make the photo, so they go through the same calls; the second simply paints
    // the same picture over the first.
    partial.Render(48, 40, Color{1, 1, 1, 1}, shot, &photo);
    full.Render(48, 40, Color{1, 1, 1, 1}, shot, &photo);
    items.push_back(DrawItem::Whole(photo, Affine2D::Translate(100, 70)));
    ASSERT_TRUE(Frame());
    shot[0].toTarget = Affine2D::Translate(12, 9);
    partial.Render(48, 40, Color{1, 1, 1, 1}, shot, &photo);
    full.Render(48, 40, Color{1, 1, 1, 1}, shot, &photo);
    ASSERT_TRUE(Frame());
    // The photo's 48x40 size and white background must not be taken for a resized screen or a
    // changed clear colour.
    EXPECT_FALSE(Whole());
    EXPECT_EQ(RectInt::Intersect(Cover(partial.LastRedrawn()), {100, 70, 48, 40}), (RectInt{100, 70, 48, 40}));
}

// A run that skips drawing frames nobody looks at: the next drawn frame shows every change since
// the last drawn one, even changes undone or redone in between.
TEST_F(PartialRedrawTest, FramesNotDrawnLeaveNoChangeBehind) {
    ASSERT_TRUE(Frame());
    items[0].toTarget = Affine2D::Translate(40, 40);  // not drawn
    // The partial screen still shows this item at 10,12. That is the place to clean up, not 40,40,
    // which was never drawn.
    items[0].toTarget = Affine2D::Translate(20, 30);  // not drawn either
    items.pop_back();
    full.Render(kW, kH, kBackground, items, nullptr);  // the other renderer draws it; this one does not
    items[1].tint.a = 0.5f;
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(Whole());
}

// Many frames of random edits of every kind, each drawn both ways.
TEST_F(PartialRedrawTest, RandomEditsMatchWholeRedrawsFrameByFrame) {
    // A fixed seed repeats the run for one build. The distributions are left to the standard
    // library, so another library may give other edits and another failing frame.
    std::mt19937 rng(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto randomItem = [&] {
        const int kind = pick(5);
        Texture2D& tex = textures[static_cast<size_t>(pick(4))];
        // Starting at -20 lets items hang over the left and top edges, and those placed near kW or
        // kH run off the other sides.
        const float x = uniform(-20, kW), y = uniform(-20, kH);
        Affine2D map = Affine2D::Translate(std::floor(x), std::floor(y));
        if (kind == 1) map = Affine2D::Translate(x, y);
        if (kind == 2) map = Affine2D::Translate(x, y) * Affine2D::Scale(uniform(0.5f, 3), uniform(0.5f, 3));
        if (kind == 3) map = Affine2D::Translate(x, y) * Affine2D::RotateDegrees(uniform(-180, 180));
        if (kind == 4) return DrawItem::Solid({static_cast<int>(x), static_cast<int>(y), pick(40) + 1, pick(40) + 1},
                                              Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1)});
        DrawItem item = DrawItem::Whole(tex, map, pick(3) ? Color::White() : Color{1, uniform(0, 1), 1, uniform(0, 1)});
        // One textured item in four gets a clip. Its width or height can be 0, which hides the
        // item, and it may reach past the screen.
        if (!pick(4)) item.clip = RectInt{pick(kW), pick(kH), pick(kW), pick(kH)};
        return item;
    };
    for (int i = 0; i < 6; ++i) items.push_back(randomItem());
    Texture2D canvas(30, 30, Color{0.2f, 0.7f, 0.2f, 0.7f});
    // Doubled in size and off the pixel grid, so an edited texel touches partly covered pixels
    // around it. Later edits may replace or erase this item; the canvas is then still edited but
    // shows nowhere.
    items.push_back(DrawItem::Whole(canvas, Affine2D::Translate(50.25f, 70.5f) * Affine2D::Scale(2, 2)));
    int partialFrames = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const int edits = pick(3) + 1;
        for (int e = 0; e < edits; ++e) {
            // The list cannot run empty, which pick needs: erasing is allowed only above two
            // items, so at least two remain.
            const size_t i = static_cast<size_t>(pick(static_cast<int>(items.size())));
            switch (pick(6)) {
                case 0: items[i] = randomItem(); break;
                case 1: items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), randomItem()); break;
                case 2: if (items.size() > 2) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i)); break;
                case 3: items[i].toTarget.tx += uniform(-3, 3); break;
                case 4: std::swap(items[i], items[static_cast<size_t>(pick(static_cast<int>(items.size())))]); break;
                case 5: {
                    // At most 27, so the 2x2 block ends at 28 and stays inside the 30x30 canvas.
                    const int x = pick(28), y = pick(28);
                    for (int k = 0; k < 4; ++k) canvas.SetPixel(x + k % 2, y + k / 2, Color{1, 0, uniform(0, 1), uniform(0, 1)});
                    // The same flip from bottom to top: for y = 5 the rows 5 and 6 are 24 and 23
                    // from the top, and 30 - 2 - 5 = 23 is the upper one.
                    canvas.Apply({x, 30 - 2 - y, 2, 2});
                    break;
                }
            }
        }
        ASSERT_TRUE(Frame()) << "frame " << frame;
        partialFrames += !Whole();
    }
    // If the renderer fell back to whole redraws, each comparison would pass without testing
    // anything, so over 100 of the 300 frames must avoid that.
    EXPECT_GT(partialFrames, 100) << "the partial path was hardly tried";
}

}  // namespace
}  // namespace salon::testing::render
