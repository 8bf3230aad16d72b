/*
 * Checks that a texture remembers which part of it was edited, and that both renderers use this to
 * refresh that part alone. The first test covers the record itself: Apply adds a rectangle and a
 * version, and ChangedSince joins the rectangles added after a given version. The others draw,
 * edit and draw again, then compare a running count of texels with the area of the joined
 * rectangle. Each also compares the picture with one made from scratch, because a small refresh is
 * worth nothing if the result differs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace salon::testing::paint {
namespace {
using namespace engine;

TEST(ChangedPartTest, EditsSinceAVersionAddUpAndAnythingUnknownMeansAll) {
    Texture2D t(64, 32, {1, 1, 1, 1});
    const uint64_t start = t.version();
    // An empty rectangle means nothing changed; no value at all means the change is unknown and
    // the whole texture must be taken.
    EXPECT_EQ(t.ChangedSince(start), RectInt{}) << "nothing changed";

    t.Apply({2, 3, 4, 5});
    t.Apply({10, 1, 2, 2});
    // The parts span x 2 to 6 and 10 to 12, y 3 to 8 and 1 to 3. Together that is x 2 to 12 and y
    // 1 to 8, hence 10 by 7 from (2, 1).
    EXPECT_EQ(t.ChangedSince(start), (RectInt{2, 1, 10, 7})) << "both parts";
    t.Apply({60, 30, 10, 10});
    EXPECT_EQ(t.ChangedSince(t.version() - 1), (RectInt{60, 30, 4, 2})) << "clipped to the texture";
    // This edit must still advance the version; otherwise version() - 1 would reach back to the
    // previous edit and return its rectangle.
    t.Apply({-5, -5, 2, 2});
    EXPECT_EQ(t.ChangedSince(t.version() - 1), RectInt{}) << "wholly outside changes nothing";

    const uint64_t beforeWhole = t.version();
    t.Fill({0, 0, 0, 1});
    EXPECT_FALSE(t.ChangedSince(beforeWhole).has_value());
    // A later small edit must not hide the whole one: asked from before the Fill the answer is
    // still unknown, while the last step alone is known.
    t.Apply({1, 1, 1, 1});
    EXPECT_FALSE(t.ChangedSince(beforeWhole).has_value()) << "a whole edit in between";
    EXPECT_TRUE(t.ChangedSince(t.version() - 1).has_value());

    const uint64_t old = t.version();
    // More edits than the texture keeps in its history, so the oldest are gone and a partial
    // answer would be wrong.
    for (int i = 0; i < 40; ++i) t.Apply({0, 0, 1, 1});
    EXPECT_FALSE(t.ChangedSince(old).has_value()) << "too far back to know";
    EXPECT_FALSE(t.ChangedSince(t.version() + 1).has_value()) << "a version it never had";

    const Texture2D copy(t);
    EXPECT_FALSE(copy.ChangedSince(copy.version() - 1).has_value()) << "a copy starts with no history";
}

// A picture with varied, partly transparent texels, so premultiplying shows.
Texture2D VariedPicture() {
    Texture2D t(64, 48);
    // Colour runs from 0 to 1 across each axis, and every third texel along a row is half
    // transparent.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) t.SetPixel(x, y, {x / 63.0f, y / 47.0f, 0.5f, (x + y) % 3 ? 1.0f : 0.5f});
    t.Apply();
    return t;
}

// The rectangle counts rows from the top but SetPixel counts from the bottom, hence the flip: in a
// 48-row texture, y = 8 writes row 39. The loops do not clip, so r should lie inside the texture.
void PaintSquare(Texture2D& t, RectInt r, Color c) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) t.SetPixel(x, t.height() - 1 - y, c);
    t.Apply(r);
}

TEST(ChangedPartTest, SoftwareRendererRefreshesOnlyThePartAndDrawsAsAFreshOne) {
    Texture2D tex = VariedPicture();
    // Scaled and moved, so every sampling path reads the cached copy.
    const std::vector<DrawItem> items = {DrawItem::Whole(tex, Affine2D::Translate(3, 2)),
                                         DrawItem::Whole(tex, Affine2D{1.5f, 0, 0, 1.25f, 70, 5})};
    SoftwareRenderer cached;
    // Both items draw the same texture, yet it is prepared once: 64 by 48 texels, not twice that.
    cached.Render(180, 80, {0, 0, 0, 1}, items, nullptr);
    EXPECT_EQ(cached.PreparedTexels(), 64u * 48u);

    PaintSquare(tex, {10, 8, 6, 5}, {1, 0, 0, 1});
    PaintSquare(tex, {40, 30, 3, 3}, {0, 0, 0, 0});  // rubbed away
    // The squares cover x 10 to 16 and 40 to 43, y 8 to 13 and 30 to 33. Joined they are 33 by 25,
    // so 825 texels are added, including the untouched ones in between.
    cached.Render(180, 80, {0, 0, 0, 1}, items, nullptr);
    EXPECT_EQ(cached.PreparedTexels(), 64u * 48u + 33u * 25u) << "the union of both parts";

    // With no cache to reuse, this renderer gives the picture the partial refresh has to match.
    SoftwareRenderer fresh;
    fresh.Render(180, 80, {0, 0, 0, 1}, items, nullptr);
    EXPECT_EQ(cached.Screen().Pixels(), fresh.Screen().Pixels());

    tex.Fill({0, 1, 0, 1});
    cached.Render(180, 80, {0, 0, 0, 1}, items, nullptr);
    EXPECT_EQ(cached.PreparedTexels(), 2u * 64u * 48u + 33u * 25u) << "a whole edit redoes it all";
}

TEST(ChangedPartTest, SoftwareRendererShortcutsFollowAPartialEdit) {
    // A covering opaque picture hides what lies under it until a hole is rubbed into it; a blank
    // one draws nothing until something is painted on it.
    Texture2D cover(32, 32, {0, 0, 1, 1});
    Texture2D blank(32, 32);
    const std::vector<DrawItem> items = {DrawItem::Solid({0, 0, 32, 32}, {1, 0, 0, 1}), DrawItem::Whole(cover),
                                         DrawItem::Whole(blank)};
    SoftwareRenderer cached;
    cached.Render(32, 32, {0, 0, 0, 1}, items, nullptr);
    // Four bytes a pixel: this is the blue of column 5, so the cover is seen before the edit.
    EXPECT_EQ(cached.Screen().RowFromTop(5)[5 * 4 + 2], 255);

    // The hole takes in pixel (5, 5) and the green square pixel (21, 21), the two probed below.
    // Either would fail if the renderer kept its earlier finding that the cover is opaque or the
    // other picture blank.
    PaintSquare(cover, {4, 4, 3, 3}, {0, 0, 0, 0});
    PaintSquare(blank, {20, 20, 2, 2}, {0, 1, 0, 1});
    cached.Render(32, 32, {0, 0, 0, 1}, items, nullptr);
    EXPECT_EQ(cached.Screen().RowFromTop(5)[5 * 4 + 0], 255) << "the hole shows the red beneath";
    EXPECT_EQ(cached.Screen().RowFromTop(21)[21 * 4 + 1], 255) << "the new paint shows";

    SoftwareRenderer fresh;
    fresh.Render(32, 32, {0, 0, 0, 1}, items, nullptr);
    EXPECT_EQ(cached.Screen().Pixels(), fresh.Screen().Pixels());
}

TEST(ChangedPartTest, SdlRendererUploadsOnlyThePartAndShowsTheSamePicture) {
    // Set before the backend opens, so that SDL needs no real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlBackend backend;
    BackendOptions options;
    options.hidden = true;
    options.vsync = false;
    {
        LogCapture quiet;
        backend.ChooseRenderPath(SdlBackend::RenderPath::Gpu);
        if (!backend.Open(options)) GTEST_SKIP() << "SDL cannot open a dummy window here";
    }
    // The upload count belongs to SdlRenderer, so the test cannot go on with another renderer.
    auto* sdl = dynamic_cast<SdlRenderer*>(&backend.Renderer());
    ASSERT_NE(sdl, nullptr);
    Texture2D tex = VariedPicture();
    const std::vector<DrawItem> items = {DrawItem::Whole(tex, Affine2D::Translate(4, 4))};
    auto shot = [&] {
        backend.Renderer().Render(72, 56, {0, 0, 0, 1}, items, nullptr);
        Texture2D out;
        // An EXPECT, because ASSERT returns without a value and this lambda returns a texture.
        EXPECT_TRUE(backend.Renderer().ReadScreen(out));
        return out;
    };
    shot();
    const uint64_t first = sdl->UploadedTexels();
    EXPECT_EQ(first, 64u * 48u);

    PaintSquare(tex, {20, 10, 7, 4}, {0, 0, 1, 1});
    PaintSquare(tex, {0, 40, 2, 8}, {1, 1, 0, 0.5f});  // a corner, half transparent
    const Texture2D painted = shot();
    // The count is a running total, so the first upload is taken off. The squares join to x 0 to
    // 27 and y 10 to 48, which is 27 by 38.
    EXPECT_EQ(sdl->UploadedTexels() - first, 27u * 38u);
    // The picture is drawn at (4, 4), so this is texel (22, 12), inside the blue square.
    EXPECT_EQ(painted.RowFromTop(4 + 12)[(4 + 22) * 4 + 2], 255) << "the blue part shows";

    // A texture uploaded whole after the same edits must look the same.
    const Texture2D again(tex);
    const std::vector<DrawItem> wholeItems = {DrawItem::Whole(again, Affine2D::Translate(4, 4))};
    backend.Renderer().Render(72, 56, {0, 0, 0, 1}, wholeItems, nullptr);
    Texture2D reference;
    ASSERT_TRUE(backend.Renderer().ReadScreen(reference));
    EXPECT_EQ(painted.Pixels(), reference.Pixels());
}

}  // namespace
}  // namespace salon::testing::paint
