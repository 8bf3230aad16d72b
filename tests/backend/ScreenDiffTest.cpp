/*
 * Checks that Take returns the smallest rectangle, counted from the top-left, around the pixels
 * that differ from the picture taken before, and then keeps the new picture for the next
 * comparison.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/ScreenDiff.hpp"

namespace salon::testing::backend {
namespace {
using namespace engine;

TEST(ScreenDiffTest, TheChangedRectangleBoundsEveryChangedPixel) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changed;  // pixels, from the top-left
        RectInt expected;
    };
    // The last case changes columns 1 to 8 and rows 1 to 6, giving a width of 8 and a height of 6.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"one pixel in the middle", {{5, 3}}, {5, 3, 1, 1}},
        {"the corners", {{0, 0}, {9, 7}}, {0, 0, 10, 8}},
        {"last column only", {{9, 2}, {9, 4}}, {9, 2, 1, 3}},
        {"a later row reaching further left and right", {{4, 1}, {1, 6}, {8, 6}}, {1, 1, 8, 6}},
    };
    for (const Case& c : cases) {
        Texture2D picture(10, 8, {0, 0, 0, 1});
        ScreenDiff diff;
        EXPECT_EQ(diff.Take(picture), (RectInt{0, 0, 10, 8})) << c.name << ": the first picture is whole";
        // Sets the green byte directly, without Apply.
        for (auto [x, y] : c.changed) picture.RowFromTop(y)[x * 4 + 1] = 200;
        EXPECT_EQ(diff.Take(picture), c.expected) << c.name;
        EXPECT_TRUE(diff.Take(picture).Empty()) << c.name << ": the copy is up to date";
    }
}

TEST(ScreenDiffTest, ANewSizeOrAForgottenCopyIsTheWholePicture) {
    ScreenDiff diff;
    EXPECT_TRUE(diff.Take(Texture2D()).Empty()) << "no picture, nothing to send";
    diff.Take(Texture2D(10, 8, {0, 0, 0, 1}));
    // Both sizes hold 80 pixels, so a comparison of byte counts alone would miss the change.
    EXPECT_EQ(diff.Take(Texture2D(8, 10, {0, 0, 0, 1})), (RectInt{0, 0, 8, 10}));
    diff.Forget();
    EXPECT_EQ(diff.Take(Texture2D(8, 10, {0, 0, 0, 1})), (RectInt{0, 0, 8, 10}));
}

}  // namespace
}  // namespace salon::testing::backend
