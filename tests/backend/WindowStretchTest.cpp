/*
 * Draws small pictures into byte buffers with WindowStretch::Draw and compares the bytes that come
 * out. Each buffer starts filled with 0xAB, so bytes that Draw leaves alone can be told from bytes
 * it writes. The sources are seeded noise or a hand-made pair of pixels. A partial redraw is held
 * against a whole one, a same-size draw against its source, and a draw with an empty part against
 * an untouched buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/backend/sdl/WindowStretch.hpp"

namespace salon::testing::backend {
namespace {
using namespace engine;

// A window's pixels, 4 bytes each, with a marker where nothing may be written.
struct Window {
    int w, h;
    std::vector<uint8_t> bytes;
    Window(int width, int height) : w(width), h(height), bytes(static_cast<size_t>(width * height * 4), 0xAB) {}
    uint8_t* Pixels() { return bytes.data(); }
    int Pitch() const { return w * 4; }
};

// The seed fixes the whole sequence of std::mt19937, so equal seeds give equal pictures on each
// run, and two seeds can stand for an old and a new screen.
Texture2D Noise(int w, int h, unsigned seed) {
    Texture2D t(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) t.RowFromTop(y)[x] = static_cast<uint8_t>(random());
    return t;
}

// What changed of the screen is redrawn in place: the window then holds exactly what a whole
// redraw of the new screen makes, whatever the scale, the change's place (edges too) and the bars.
TEST(WindowStretchTest, RedrawingTheChangedPartGivesTheWholeRedraw) {
    struct Case {
        const char* name;
        int windowW, windowH;
        // `to` is in window pixels, `changed` in pixels of the 72 by 90 screen, so {71, 89, 1, 1}
        // is the screen's last pixel.
        RectInt to, changed;
    };
    const std::vector<Case> cases = {
        {"shrunk, bars both sides", 70, 60, {11, 0, 47, 60}, {20, 30, 9, 7}},
        {"shrunk, the top-left corner", 70, 60, {11, 0, 47, 60}, {0, 0, 1, 1}},
        {"shrunk, the bottom-right corner", 70, 60, {11, 0, 47, 60}, {71, 89, 1, 1}},
        {"enlarged, bars above and below", 300, 400, {6, 11, 288, 360}, {40, 3, 30, 50}},
        {"the same size", 72, 90, {0, 0, 72, 90}, {10, 10, 5, 5}},
    };
    for (const Case& c : cases) {
        Texture2D screen = Noise(72, 90, 1);
        Window partial(c.windowW, c.windowH), whole(c.windowW, c.windowH);
        // The old screen has to be in the window first, or everything outside the changed part
        // would still be 0xAB and the final comparison would fail.
        WindowStretch::Draw(screen, {0, 0, 72, 90}, c.to, partial.Pixels(), partial.Pitch());
        const Texture2D changed = Noise(72, 90, 2);
        // Offsets are times 4 for the bytes of a pixel: {20, 30, 9, 7} copies 36 bytes from byte
        // 80 on, in rows 30 to 36.
        for (int y = c.changed.y; y < c.changed.y + c.changed.h; ++y)
            std::memcpy(screen.RowFromTop(y) + c.changed.x * 4, changed.RowFromTop(y) + c.changed.x * 4,
                        static_cast<size_t>(c.changed.w) * 4);
        const RectInt done = WindowStretch::Draw(screen, c.changed, c.to, partial.Pixels(), partial.Pitch());
        WindowStretch::Draw(screen, {0, 0, 72, 90}, c.to, whole.Pixels(), whole.Pitch());
        EXPECT_EQ(partial.bytes, whole.bytes) << c.name;
        EXPECT_FALSE(done.Empty()) << c.name;
        // Without this a Draw that redid the whole place each time would pass too.
        EXPECT_LT(done.w * done.h, c.to.w * c.to.h) << c.name << ": only a part is redone";
        // Nothing outside the screen's place is written.
        for (int y = 0; y < c.windowH; ++y)
            for (int x = 0; x < c.windowW; ++x)
                if (x < c.to.x || x >= c.to.x + c.to.w || y < c.to.y || y >= c.to.y + c.to.h) {
                    // For a place of {11, 0, 47, 60} in a window 70 wide, the columns checked are
                    // 0 to 10 and 58 to 69.
                    ASSERT_EQ(whole.bytes[static_cast<size_t>((y * c.windowW + x) * 4)], 0xAB) << c.name << " at " << x << "," << y;
                }
    }
}

TEST(WindowStretchTest, AtTheScreensOwnSizeThePixelsAreCopiedAndColoursMixInEachChannel) {
    const Texture2D screen = Noise(16, 12, 3);
    Window same(16, 12);
    WindowStretch::Draw(screen, {0, 0, 16, 12}, {0, 0, 16, 12}, same.Pixels(), same.Pitch());
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(std::memcmp(same.bytes.data() + y * 64, screen.RowFromTop(y), 64), 0) << "row " << y;

    // Two pixels, black and a colour, halved into one: each channel is their mean.
    Texture2D pair(2, 1);
    const uint8_t colour[8] = {0, 0, 0, 255, 200, 100, 50, 255};
    std::memcpy(pair.RowFromTop(0), colour, 8);
    Window one(1, 1);
    WindowStretch::Draw(pair, {0, 0, 2, 1}, {0, 0, 1, 1}, one.Pixels(), one.Pitch());
    // The means are (0 + 200) / 2 = 100, 50 and 25, while 255 stays 255.
    EXPECT_EQ(std::vector<int>(one.bytes.begin(), one.bytes.end()), (std::vector<int>{100, 50, 25, 255}));
}

TEST(WindowStretchTest, NothingToDrawWritesNothing) {
    const Texture2D screen = Noise(8, 8, 4);
    Window window(8, 8);
    // One of the changed part, the target and the source is empty in turn. They share a window, so
    // the last comparison covers all three.
    EXPECT_TRUE(WindowStretch::Draw(screen, {}, {0, 0, 8, 8}, window.Pixels(), window.Pitch()).Empty());
    EXPECT_TRUE(WindowStretch::Draw(screen, {0, 0, 8, 8}, {}, window.Pixels(), window.Pitch()).Empty());
    EXPECT_TRUE(WindowStretch::Draw(Texture2D(), {0, 0, 8, 8}, {0, 0, 8, 8}, window.Pixels(), window.Pitch()).Empty());
    EXPECT_EQ(window.bytes, std::vector<uint8_t>(8 * 8 * 4, 0xAB));
}

}  // namespace
}  // namespace salon::testing::backend
