/*
 * Drives the SDL backend through a hidden window: events are injected into SDL and come out of
 * PollEvents as pointer samples and flags, and draw items go through the renderer and are read
 * back as pixels. The logical screen is 720 by 1200 and is fitted into the window with bars, which
 * both the pointer mapping and the drawing must respect. Draw items and rows count from the top,
 * pointer positions from the bottom. Injected events and device resets take effect at the next
 * poll, so the tests poll before they look at the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlEventInjector.hpp"
#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/backend/sdl/ViewFit.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::backend {
namespace {
using namespace engine;

// Each test opens the backend on SDL's hidden dummy window, or skips saying why.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        BackendOptions options;
        options.hidden = true;
        options.vsync = false;
        // This recorder lives for SetUp alone and supplies the reason shown when the test is
        // skipped.
        Recorder log;
        log.CaptureLog();
        // The path has to be chosen before Open, which creates the renderer according to it.
        backend.ChooseRenderPath(path);
        if (!backend.Open(options))
            GTEST_SKIP() << "SDL cannot open a dummy window: "
                         << (log.Of(Recorder::Kind::Log).empty() ? std::string("no reason given") : log.Of(Recorder::Kind::Log)[0]);
    }

    // Takes the events queued so far and returns the pointer samples. back and quit are
    // overwritten by each call, so they describe the latest poll and do not add up.
    std::vector<PointerSample> Poll() {
        BackendEvents events;
        backend.PollEvents(events);
        back = events.back;
        quit = events.quit;
        return events.samples;
    }

    // Pixels that differ by more than `tolerance` in any channel.
    static int Differences(const Texture2D& a, const Texture2D& b, int tolerance) {
        // Walks four bytes per pixel and leaves the channel loop at the first difference, so a
        // pixel counts once however many channels differ. The pictures must have the same size,
        // because the length of a bounds the reads from b.
        int n = 0;
        for (size_t i = 0; i < a.Pixels().size(); i += 4)
            for (size_t c = 0; c < 4; ++c)
                if (std::abs(a.Pixels()[i + c] - b.Pixels()[i + c]) > tolerance) {
                    ++n;
                    break;
                }
        return n;
    }

    SdlBackend backend;
    // SDL's renderer draws: the dummy driver's software renderer would choose the game's own.
    SdlBackend::RenderPath path = SdlBackend::RenderPath::Gpu;
    bool back = false, quit = false;
};

// Runs the same setup with the automatic choice, which on the dummy driver ends in the game's own
// software renderer.
class SdlSoftwarePathTest : public SdlBackendTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, since that is where the path is handed to the backend.
        path = SdlBackend::RenderPath::Automatic;
        SdlBackendTest::SetUp();
    }
};

// Builds a checkerboard of 2 by 2 pixel cells. Pixel (2, 0) gives 1 + 0, which is odd and so
// orange; pixel (2, 2) gives 1 + 1, which is even and so blue.
Texture2D Checker(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, ((x / 2 + y / 2) & 1) ? Color{1, 0.5f, 0, 1} : Color{0, 0.25f, 1, 1});
    t.Apply();
    return t;
}

TEST_F(SdlBackendTest, ScreenPictureReadsBackAsTheSoftwareRendererDrawsIt) {
    EXPECT_EQ(backend.ScreenWidth(), 720);
    EXPECT_EQ(backend.ScreenHeight(), 1200);
    const Texture2D sprite = Checker(16, 12);
    // The list covers an opaque area, a sprite on whole pixels, a sprite enlarged four times at
    // half opacity, and a half-transparent rectangle. Later items are drawn over earlier ones, so
    // the order matters.
    const std::vector<DrawItem> items = {
        DrawItem::Solid({0, 0, 720, 600}, {0.2f, 0.4f, 0.6f, 1}),
        DrawItem::Whole(sprite, Affine2D::Translate(100, 580)),
        DrawItem::Whole(sprite, Affine2D::Translate(300, 300) * Affine2D::Scale(4, 4), {1, 1, 1, 0.5f}),
        DrawItem::Solid({50, 50, 30, 20}, {1, 0, 0, 0.5f}),
    };
    Texture2D before;
    EXPECT_FALSE(backend.Renderer().ReadScreen(before)) << "no picture yet";

    // A null target means the screen; a texture there receives an offscreen picture instead.
    backend.Renderer().Render(720, 1200, {0, 0, 0, 1}, items, nullptr);
    backend.Present();
    Texture2D shot;
    ASSERT_TRUE(backend.Renderer().ReadScreen(shot));
    ASSERT_EQ(shot.width(), 720);
    ASSERT_EQ(shot.height(), 1200);

    SoftwareRenderer reference;
    Texture2D expected;
    reference.Render(720, 1200, {0, 0, 0, 1}, items, &expected);
    // Whole-pixel placements must match; a scaled sprite may differ only where texels blend.
    EXPECT_EQ(shot.RowFromTop(590)[110 * 4], expected.RowFromTop(590)[110 * 4]);
    // The enlarged sprite covers 64 by 48 pixels. Fewer than a quarter of that, 768 pixels, may
    // differ by more than 2 in a channel.
    EXPECT_LT(Differences(shot, expected, 2), 64 * 48 / 4);
    // One point each in the half-transparent red rectangle, in the enlarged sprite and on the
    // plain background rectangle.
    for (auto [x, row] : {std::pair{60, 60}, std::pair{310, 310}, std::pair{120, 100}}) {
        const uint8_t* got = shot.RowFromTop(row) + x * 4;
        const uint8_t* want = expected.RowFromTop(row) + x * 4;
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 3) << x << "," << row << " channel " << c;
    }
    // The unscaled sprite occupies columns 100 to 115 and rows 580 to 591, and all twelve rows
    // must match byte for byte.
    int exactRows = 0;
    for (int row = 580; row < 592; ++row)
        exactRows += std::equal(shot.RowFromTop(row) + 100 * 4, shot.RowFromTop(row) + 116 * 4,
                                expected.RowFromTop(row) + 100 * 4);
    EXPECT_EQ(exactRows, 12);
}

TEST_F(SdlBackendTest, OffscreenPicturesKeepTransparency) {
    const Texture2D halfRed(4, 4, {1, 0, 0, 0.5f});
    const std::vector<DrawItem> items = {DrawItem::Whole(halfRed, Affine2D::Translate(2, 2))};
    Texture2D photo;
    backend.Renderer().Render(8, 8, Color::Clear(), items, &photo);
    ASSERT_EQ(photo.width(), 8);
    // The sprite covers columns and rows 2 to 5, so (3, 3) lies inside it. Red stays near 255
    // while alpha is near 128, which shows that colour is not multiplied by alpha in the result.
    const uint8_t* inside = photo.RowFromTop(3) + 3 * 4;
    EXPECT_NEAR(inside[0], 255, 2);
    EXPECT_NEAR(inside[3], 128, 2);
    EXPECT_EQ(photo.RowFromTop(0)[3], 0);

    // On an opaque background the SDL target path draws it.
    backend.Renderer().Render(8, 8, {0, 0, 1, 1}, items, &photo);
    const uint8_t* mixed = photo.RowFromTop(3) + 3 * 4;
    // Half of red over opaque blue: 0.5 * 255 gives about 128 red and leaves about 127 blue.
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_NEAR(mixed[2], 127, 2);
    EXPECT_NEAR(mixed[3], 255, 3) << "SDL's software blending rounds alpha down a little";
    Texture2D screen;
    EXPECT_FALSE(backend.Renderer().ReadScreen(screen)) << "offscreen pictures are not the screen";
}

TEST_F(SdlBackendTest, MouseAndFirstFingerMapThroughTheLetterbox) {
    // Wider than 0.6: the logical screen sits in the middle with bars left and right.
    backend.SetWindowSize(1000, 1200);
    // Empties the queue after the resize, so that the sample counts below concern the injected
    // events.
    Poll();
    ASSERT_TRUE(SdlEventInjector::MouseButton(500, 600, true));
    ASSERT_TRUE(SdlEventInjector::MouseMotion(640, 0));
    ASSERT_TRUE(SdlEventInjector::MouseButton(640, 0, false));
    auto samples = Poll();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_TRUE(samples[0].down);
    // The bars are (1000 - 720) / 2 = 140 wide and a mouse position means the centre of its pixel:
    // x is 500 - 140 + 0.5 = 360.5, and y, counted from the bottom, is 1200 - 600.5 = 599.5.
    EXPECT_FLOAT_EQ(samples[0].position.x, 360.5f);
    EXPECT_FLOAT_EQ(samples[0].position.y, 599.5f);
    EXPECT_TRUE(samples[1].down);
    EXPECT_FLOAT_EQ(samples[1].position.x, 500.5f);
    EXPECT_FLOAT_EQ(samples[1].position.y, 1199.5f);
    EXPECT_FALSE(samples[2].down);

    // A touch, with the mouse events SDL would make from it, is one pointer.
    ASSERT_TRUE(SdlEventInjector::Finger(7, 0.6f, 0.25f, 0));
    ASSERT_TRUE(SdlEventInjector::MouseButton(600, 300, true, /*fromTouch=*/true));
    ASSERT_TRUE(SdlEventInjector::Finger(8, 0.1f, 0.1f, 0));  // a second finger is ignored
    ASSERT_TRUE(SdlEventInjector::Finger(7, 0.6f, 0.5f, 1));
    ASSERT_TRUE(SdlEventInjector::Finger(8, 0.1f, 0.1f, 2));
    ASSERT_TRUE(SdlEventInjector::Finger(7, 0.6f, 0.5f, 2));
    ASSERT_TRUE(SdlEventInjector::MouseButton(600, 600, false, /*fromTouch=*/true));
    samples = Poll();
    // Seven events went in, but finger 8 and the two mouse events made from touch add nothing,
    // leaving the down, move and up of finger 7.
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_TRUE(samples[0].down);
    EXPECT_NEAR(samples[0].position.x, 460.0f, 0.5f);  // window x 600 is logical 460
    EXPECT_NEAR(samples[0].position.y, 900.0f, 0.5f);
    EXPECT_TRUE(samples[1].down);
    EXPECT_NEAR(samples[1].position.y, 600.0f, 0.5f);
    EXPECT_FALSE(samples[2].down);
}

TEST(ViewFitTest, TheScreenFillsWhatItCanAndTheRestIsBars) {
    // The expected fit uses the smaller of the two scales and centres the rest. For 1920 by 1080
    // that is 1080 / 1200 = 0.9, so the view is 648 by 1080 and starts at (1920 - 648) / 2 = 636.
    // For 361 by 600 half of the one spare pixel is rounded down to 0.
    struct Case {
        float windowW, windowH;
        float x, y, w, h;
    } cases[] = {
        {720, 1200, 0, 0, 720, 1200},     // its own shape: no bars
        {1000, 1200, 140, 0, 720, 1200},  // wider: bars left and right
        {720, 1600, 0, 200, 720, 1200},   // taller: bars above and below
        {1920, 1080, 636, 0, 648, 1080},  // a landscape desktop, shrunk to fit
        {361, 600, 0, 0, 360, 600},       // an odd pixel left over goes to the bar
    };
    for (const Case& c : cases) {
        const ViewFit fit = ViewFit::Of(c.windowW, c.windowH, 720, 1200);
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        EXPECT_FLOAT_EQ(fit.x, c.x);
        EXPECT_FLOAT_EQ(fit.y, c.y);
        EXPECT_FLOAT_EQ(fit.w, c.w);
        EXPECT_FLOAT_EQ(fit.h, c.h);
        // The corners of the view map to the corners of the screen; just outside is a bar.
        float vx = 0, vy = 0;
        // ToView keeps y counting from the top; the flip seen in pointer samples is not part of
        // it.
        fit.ToView(c.x, c.y, vx, vy);
        EXPECT_FLOAT_EQ(vx, 0);
        EXPECT_FLOAT_EQ(vy, 0);
        fit.ToView(c.x + c.w, c.y + c.h, vx, vy);
        EXPECT_FLOAT_EQ(vx, 720);
        EXPECT_FLOAT_EQ(vy, 1200);
        EXPECT_TRUE(fit.Contains(c.x, c.y));
        // The right edge is exclusive: column x + w is already the first one of the bar, while
        // column x still belongs to the view.
        EXPECT_FALSE(fit.Contains(c.x + c.w, c.y + c.h - 1));
        EXPECT_FALSE(fit.Contains(c.x - 1, c.y));
        EXPECT_FALSE(fit.Contains(c.x, c.y - 1));
    }
    // On a bar the point is brought to the nearest edge.
    const ViewFit wide = ViewFit::Of(1000, 1200, 720, 1200);
    float vx = 0, vy = 0;
    // Window x 20 would be 20 - 140 = -120 and is raised to 0; below, 990 - 140 = 850 is lowered
    // to 720.
    wide.ToView(20, 600, vx, vy);
    EXPECT_FLOAT_EQ(vx, 0);
    EXPECT_FLOAT_EQ(vy, 600);
    wide.ToView(990, 600, vx, vy);
    EXPECT_FLOAT_EQ(vx, 720);
    // A window with no area (minimised) holds no view.
    EXPECT_TRUE(ViewFit::Of(0, 0, 720, 1200).Empty());
    EXPECT_FALSE(ViewFit::Of(0, 0, 720, 1200).Contains(0, 0));
}

TEST_F(SdlBackendTest, APressOnABarIsNoPressButADragOntoOneStaysAtTheEdge) {
    backend.SetWindowSize(1000, 1200);  // bars: x < 140 and x >= 860
    Poll();
    // The mouse on a bar: nothing at all, down, moved or up.
    ASSERT_TRUE(SdlEventInjector::MouseButton(60, 600, true));
    // The pointer is now over the screen with the button still held, yet it must not turn into a
    // press there.
    ASSERT_TRUE(SdlEventInjector::MouseMotion(500, 600));
    ASSERT_TRUE(SdlEventInjector::MouseButton(500, 600, false));
    // A mouse may still report where it hovers, so samples are allowed here as long as none is
    // down. A finger has no hovering, which is why the touch case below expects no samples at all.
    for (const PointerSample& s : Poll()) EXPECT_FALSE(s.down) << "a press that began on a bar";
    // A finger on a bar, and the mouse events SDL makes of it: nothing either.
    ASSERT_TRUE(SdlEventInjector::Finger(3, 0.05f, 0.5f, 0));
    ASSERT_TRUE(SdlEventInjector::MouseButton(50, 600, true, /*fromTouch=*/true));
    ASSERT_TRUE(SdlEventInjector::Finger(3, 0.5f, 0.5f, 1));
    ASSERT_TRUE(SdlEventInjector::Finger(3, 0.5f, 0.5f, 2));
    ASSERT_TRUE(SdlEventInjector::MouseButton(500, 600, false, /*fromTouch=*/true));
    EXPECT_TRUE(Poll().empty());

    // A press on the screen that is dragged onto the bar stays at the edge and is let go there.
    ASSERT_TRUE(SdlEventInjector::MouseButton(800, 300, true));
    // Window x 990 lies in the right bar. Because the press began on the screen, the drag
    // continues with x held at 720, while y still follows the mouse: 1200 - 100.5 = 1099.5.
    ASSERT_TRUE(SdlEventInjector::MouseMotion(990, 100));
    ASSERT_TRUE(SdlEventInjector::MouseButton(990, 100, false));
    auto samples = Poll();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_TRUE(samples[0].down);
    EXPECT_NEAR(samples[0].position.x, 660.5f, 0.01f);
    EXPECT_TRUE(samples[1].down);
    EXPECT_FLOAT_EQ(samples[1].position.x, 720.0f);
    EXPECT_NEAR(samples[1].position.y, 1099.5f, 0.01f);
    EXPECT_FALSE(samples[2].down);
    // The release is held at the edge as well, so it arrives at the place where the drag was last
    // seen.
    EXPECT_FLOAT_EQ(samples[2].position.x, 720.0f);

    // Taller than the screen: the bars are above and below; a finger there presses nothing, one
    // on the screen presses where it is.
    backend.SetWindowSize(720, 1600);
    Poll();
    // The bars are (1600 - 1200) / 2 = 200 high, and 0.05 of 1600 is 80, inside the upper one.
    ASSERT_TRUE(SdlEventInjector::Finger(4, 0.5f, 0.05f, 0));
    ASSERT_TRUE(SdlEventInjector::Finger(4, 0.5f, 0.05f, 2));
    EXPECT_TRUE(Poll().empty());
    ASSERT_TRUE(SdlEventInjector::Finger(5, 0.5f, 0.5f, 0));
    ASSERT_TRUE(SdlEventInjector::Finger(5, 0.5f, 0.5f, 2));
    samples = Poll();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_TRUE(samples[0].down);
    EXPECT_NEAR(samples[0].position.x, 360.0f, 0.5f);
    // Half of 1600 is 800; less the bar of 200 that is 600 from the top, and also 600 from the
    // bottom.
    EXPECT_NEAR(samples[0].position.y, 600.0f, 0.5f);
    EXPECT_FALSE(samples[1].down);
}

TEST_F(SdlBackendTest, TheWindowShowsTheScreenInItsFitWithBlackBars) {
    backend.SetWindowSize(1000, 1200);
    Poll();
    const std::vector<DrawItem> items = {DrawItem::Solid({0, 0, 720, 1200}, {1, 0.5f, 0, 1})};
    backend.Renderer().Render(720, 1200, {0, 0, 0, 1}, items, nullptr);
    Texture2D window;
    // No Present comes before this: ReadWindow brings the latest picture to the window itself.
    ASSERT_TRUE(backend.ReadWindow(window));
    ASSERT_EQ(window.width(), 1000);
    ASSERT_EQ(window.height(), 1200);
    auto at = [&](int x, int y) { return window.RowFromTop(y) + x * 4; };
    // Columns 139 and 860 are the bar pixels that touch the screen, and 140 and 859 are the
    // screen's own outermost columns, so a fit that is off by one pixel fails here.
    for (int x : {0, 139, 860, 999}) EXPECT_EQ(at(x, 600)[0], 0) << "bar at x " << x;
    for (int x : {140, 500, 859}) {
        EXPECT_EQ(at(x, 600)[0], 255) << "screen at x " << x;
        EXPECT_NEAR(at(x, 600)[1], 128, 1) << "screen at x " << x;
    }
}

TEST_F(SdlSoftwarePathTest, WithoutAGpuTheGameDrawsAndTheWindowGetsOnlyWhatChanged) {
    ASSERT_TRUE(backend.SoftwarePath()) << "SDL's software renderer is not accelerated";
    // On this path the backend hands out the game's renderer, not a wrapper around SDL's.
    EXPECT_NE(dynamic_cast<SoftwareRenderer*>(&backend.Renderer()), nullptr);
    backend.SetWindowSize(1000, 1200);
    Poll();
    std::vector<DrawItem> items = {DrawItem::Solid({0, 0, 720, 1200}, {1, 0.5f, 0, 1}),
                                   DrawItem::Solid({100, 200, 30, 10}, {0, 0, 1, 1})};
    backend.Renderer().Render(720, 1200, {0, 0, 0, 1}, items, nullptr);
    backend.Present();
    // PresentedTexels is a running total over the backend's life, so the later checks add to this
    // number.
    EXPECT_EQ(backend.PresentedTexels(), 720u * 1200u) << "the first picture goes whole";
    backend.Present();
    EXPECT_EQ(backend.PresentedTexels(), 720u * 1200u) << "the same picture sends nothing";

    items[1] = DrawItem::Solid({104, 200, 30, 10}, {0, 0, 1, 1});  // moved 4 pixels right
    backend.Renderer().Render(720, 1200, {0, 0, 0, 1}, items, nullptr);
    Texture2D window;
    ASSERT_TRUE(backend.ReadWindow(window));
    // Columns 100 to 103 turn orange and 130 to 133 turn blue. The rectangle around both spans
    // columns 100 to 133, which is 34 wide, and the square's 10 rows.
    EXPECT_EQ(backend.PresentedTexels(), 720u * 1200u + 34u * 10u) << "only the strip the square left and entered";
    ASSERT_EQ(window.width(), 1000);
    auto at = [&](int x, int y) { return window.RowFromTop(y) + x * 4; };
    for (int x : {0, 139, 860, 999}) EXPECT_EQ(at(x, 600)[0], 0) << "bar at x " << x;
    EXPECT_EQ(at(500, 600)[0], 255);
    EXPECT_NEAR(at(500, 600)[1], 128, 1);
    // Logical column 120 sits behind the 140 pixel bar, and row 205 lies within the square's rows
    // 200 to 209.
    EXPECT_EQ(at(140 + 120, 205)[2], 255) << "the moved square, in the window's byte order";
    EXPECT_EQ(at(140 + 120, 205)[0], 0);

    Texture2D shot;
    ASSERT_TRUE(backend.Renderer().ReadScreen(shot));
    // GetPixel counts y from the bottom, so 995 is row 204 from the top. Column 131 is inside the
    // moved square but was outside it before the move, so an old picture would fail.
    EXPECT_EQ(shot.GetPixel(131, 1200 - 205).b, 1.0f) << "the screenshot is the game's own picture";
    Texture2D photo;
    const std::vector<DrawItem> halfRed = {DrawItem::Solid({2, 2, 4, 4}, {1, 0, 0, 0.5f})};
    backend.Renderer().Render(8, 8, Color::Clear(), halfRed, &photo);
    EXPECT_NEAR(photo.RowFromTop(3)[3 * 4 + 3], 128, 1) << "offscreen pictures keep transparency";
}

TEST_F(SdlSoftwarePathTest, ADeviceResetSendsTheWholePictureAgain) {
    const std::vector<DrawItem> items = {DrawItem::Solid({0, 0, 720, 1200}, {0, 1, 0, 1})};
    backend.Renderer().Render(720, 1200, {0, 0, 0, 1}, items, nullptr);
    backend.Present();
    ASSERT_TRUE(SdlEventInjector::DeviceReset());
    // The reset is noticed while polling; without this call the next Present would find an
    // unchanged picture and send nothing.
    Poll();
    backend.Present();
    // The same picture was sent twice, because the window's copy can no longer be relied on after
    // a reset.
    EXPECT_EQ(backend.PresentedTexels(), 2u * 720u * 1200u);
    Texture2D window;
    ASSERT_TRUE(backend.ReadWindow(window));
    EXPECT_EQ(window.RowFromTop(window.height() / 2)[window.width() / 2 * 4 + 1], 255);
}

TEST_F(SdlBackendTest, UploadsFollowApplyAndUnusedOnesAreReleased) {
    Texture2D tex(4, 4, {1, 0, 0, 1});
    const std::vector<DrawItem> items = {DrawItem::Whole(tex, Affine2D::Translate(2, 2))};
    // Draws the texture and returns the red byte at column 3, row 3 of the screen. With the sprite
    // at (2, 2) that is texel column 1, row 1 from the top. The items are built once, so later
    // edits to the texture must reach the renderer through them.
    auto red = [&] {
        backend.Renderer().Render(16, 16, {0, 0, 0, 1}, items, nullptr);
        Texture2D shot;
        EXPECT_TRUE(backend.Renderer().ReadScreen(shot));
        return static_cast<int>(shot.RowFromTop(3)[3 * 4]);
    };
    EXPECT_EQ(red(), 255);
    tex.Fill({0, 0, 1, 1});  // Fill counts as an edit
    EXPECT_EQ(red(), 0);
    // SetPixel counts y from the bottom, so (1, 2) in a texture 4 high is row 1 from the top, the
    // texel that red() looks at.
    tex.SetPixel(1, 2, {1, 0, 0, 1});
    EXPECT_EQ(red(), 0) << "pixel edits show after Apply";
    tex.Apply();
    EXPECT_EQ(red(), 255);

    auto* sdl = dynamic_cast<SdlRenderer*>(&backend.Renderer());
    ASSERT_NE(sdl, nullptr);
    // The edits above replaced the upload of this texture and did not add further ones.
    EXPECT_EQ(sdl->CachedTextureCount(), 1u);
    // The texture object stays alive through these frames, so its upload is released for lack of
    // use and not because the texture was destroyed.
    for (int i = 0; i < 400; ++i) backend.Renderer().Render(16, 16, {0, 0, 0, 1}, {}, nullptr);
    EXPECT_EQ(sdl->CachedTextureCount(), 0u);
}

TEST_F(SdlBackendTest, ADeviceResetUploadsTexturesAgain) {
    const Texture2D green(8, 8, {0, 1, 0, 1});
    const std::vector<DrawItem> items = {DrawItem::Whole(green, Affine2D::Translate(10, 10))};
    // This first picture puts the texture on the device, so the reset has an upload to invalidate.
    backend.Renderer().Render(64, 64, {0, 0, 0, 1}, items, nullptr);
    ASSERT_TRUE(SdlEventInjector::DeviceReset());
    Recorder log;
    log.CaptureLog();
    Poll();
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "reset"));
    Texture2D shot;
    EXPECT_FALSE(backend.Renderer().ReadScreen(shot)) << "the old picture went with the device";
    // The texture itself has not changed since its first upload, so the renderer must know from
    // the reset that it has to send it again.
    backend.Renderer().Render(64, 64, {0, 0, 0, 1}, items, nullptr);
    ASSERT_TRUE(backend.Renderer().ReadScreen(shot));
    EXPECT_EQ(shot.RowFromTop(12)[12 * 4 + 1], 255);
    EXPECT_EQ(shot.RowFromTop(12)[12 * 4 + 3], 255);
}

TEST_F(SdlBackendTest, EscapeAndAndroidBackAreBackAndQuitIsQuit) {
    ASSERT_TRUE(SdlEventInjector::EscapeKey());
    // The flag has to be read before the next Poll, which overwrites it.
    Poll();
    EXPECT_TRUE(back);
    EXPECT_FALSE(quit);
    ASSERT_TRUE(SdlEventInjector::BackKey());
    Poll();
    EXPECT_TRUE(back);
    Poll();
    EXPECT_FALSE(back) << "back is reported once";
    ASSERT_TRUE(SdlEventInjector::Quit());
    Poll();
    EXPECT_TRUE(quit);
}

TEST_F(SdlBackendTest, F11AsksForFullscreenWhichSwitchesBothWays) {
    ASSERT_TRUE(SdlEventInjector::FullscreenKey());
    // The same object is passed to both polls on purpose: PollEvents must clear the request left
    // by the first one.
    BackendEvents events;
    backend.PollEvents(events);
    EXPECT_TRUE(events.toggleFullscreen);
    EXPECT_FALSE(events.back);
    backend.PollEvents(events);
    EXPECT_FALSE(events.toggleFullscreen) << "one press asks once";
    // The key merely reports a wish. Switching is left to the caller, through SetFullscreen.
    EXPECT_FALSE(backend.Fullscreen());
    if (!backend.SetFullscreen(true)) GTEST_SKIP() << "the dummy display cannot go fullscreen";
    EXPECT_TRUE(backend.Fullscreen());
    ASSERT_TRUE(backend.SetFullscreen(false));
    EXPECT_FALSE(backend.Fullscreen());
}

TEST_F(SdlBackendTest, TheMousePointerHidesForATouchAndComesBackWithTheMouse) {
    // A real mouse movement first, so the test starts from a visible pointer whatever ran before.
    ASSERT_TRUE(SdlEventInjector::MouseMotion(5, 5));
    Poll();
    ASSERT_TRUE(SdlBackend::CursorShown());
    ASSERT_TRUE(SdlEventInjector::Finger(1, 0.5f, 0.5f, 0));
    ASSERT_TRUE(SdlEventInjector::Finger(1, 0.5f, 0.5f, 2));
    Poll();
    EXPECT_FALSE(SdlBackend::CursorShown());
    // The mouse events SDL makes from that touch are not the mouse.
    ASSERT_TRUE(SdlEventInjector::MouseMotion(9, 9, true));
    Poll();
    EXPECT_FALSE(SdlBackend::CursorShown());
    ASSERT_TRUE(SdlEventInjector::MouseMotion(10, 10));
    Poll();
    EXPECT_TRUE(SdlBackend::CursorShown());
}

TEST_F(SdlBackendTest, OpensFullscreenWithAnIconWhenAsked) {
    Texture2D icon(16, 16, Color{1, 0, 0, 1});
    BackendOptions options;
    options.hidden = true;
    options.vsync = false;
    options.fullscreen = true;
    options.icon = &icon;
    Recorder log;
    log.CaptureLog();
    // SetUp has already opened this backend, so this also checks that Open can be called again
    // with other options.
    ASSERT_TRUE(backend.Open(options));
    EXPECT_FALSE(log.Contains(Recorder::Kind::Log, "icon")) << "a good icon is taken without complaint";
    EXPECT_TRUE(backend.Fullscreen());
    // A texture without pixels cannot serve as an icon. That costs a log line, but the window
    // still opens.
    Texture2D empty;
    options.icon = &empty;
    options.fullscreen = false;
    ASSERT_TRUE(backend.Open(options));
    // The log covers both openings, so the check that nothing mentions an icon had to come before
    // the second one.
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "no icon"));
    EXPECT_FALSE(backend.Fullscreen());
}

// Stands outside the fixture, whose SetUp would select the dummy driver and make opening succeed.
TEST(SdlBackendNoDisplayTest, OpenFailsWithOneLineWhenNothingCanShowAWindow) {
    // The fixture sets this variable and does not restore it, so it may still be there from an
    // earlier test in the same process.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SdlBackend backend;
    Recorder log;
    log.CaptureLog();
    const bool opened = backend.Open({});
    if (opened) GTEST_SKIP() << "this machine has a display SDL can use without X or Wayland";
    // Exactly one line, so a player without a display gets one reason and not a series of
    // follow-up messages.
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "no display")) << log.Of(Recorder::Kind::Log)[0];
    // Still safe to use: draws nowhere visible, reads nothing back.
    backend.Present();
    BackendEvents events;
    backend.PollEvents(events);
    EXPECT_TRUE(events.samples.empty());
}

}  // namespace
}  // namespace salon::testing::backend
