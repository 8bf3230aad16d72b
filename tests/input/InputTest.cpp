/*
 * Feeds lists of pointer samples to Input, one list per frame, and checks the edges, held state,
 * position and movement the game would read. A frame reports at most one press and one release;
 * samples that would need a second edge wait for the next frame. Play runs whole sequences as
 * short strings, while the later tests read the values directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.hpp"

namespace salon::testing::input {
namespace {
using namespace engine;

PointerSample Down(float x, float y) { return {true, {x, y}}; }
PointerSample Up(float x, float y) { return {false, {x, y}}; }

// One frame as a string: D = down edge, U = up edge, H = held afterwards.
std::string Edges(const Input& in) {
    std::string s;
    if (in.GetMouseButtonDown(0)) s += 'D';
    if (in.GetMouseButtonUp(0)) s += 'U';
    if (in.GetMouseButton(0)) s += 'H';
    return s.empty() ? "-" : s;
}

// Feeds each frame's samples and records what the game would see.
std::vector<std::string> Play(const std::vector<std::vector<PointerSample>>& frames) {
    Input in;
    std::vector<std::string> seen;
    for (const auto& samples : frames) {
        // An empty list is a frame without news: the button keeps its state and the pointer its
        // place.
        in.BeginFrame(samples, false);
        seen.push_back(Edges(in));
    }
    return seen;
}

using Frames = std::vector<std::vector<PointerSample>>;
using Seen = std::vector<std::string>;

TEST(InputTest, PressHoldReleaseGiveOneEdgeEach) {
    EXPECT_EQ(Play(Frames{{Down(1, 1)}, {Down(2, 2)}, {}, {Up(3, 3)}, {}}),
              (Seen{"DH", "H", "H", "U", "-"}));
}

TEST(InputTest, QuickTapsBetweenFramesAreNeverLost) {
    struct Case {
        const char* name;
        Frames frames;
        Seen expected;
    } cases[] = {
        {"tap within one frame", {{Down(1, 1), Up(1, 1)}, {}}, {"DU", "-"}},
        {"release then press while held", {{Down(1, 1)}, {Up(1, 1), Down(2, 2)}, {}}, {"DH", "U", "DH"}},
        {"two taps in one frame", {{Down(1, 1), Up(1, 1), Down(2, 2), Up(2, 2)}, {}, {}},
         {"DU", "DU", "-"}},
        {"moves do not count as edges", {{Down(1, 1), Down(5, 5), Down(9, 9)}, {Up(9, 9)}}, {"DH", "U"}},
    };
    // Two taps in one frame show the rule: the first press and release give DU, the second pair
    // waits and gives DU in the next frame, then nothing is left. A release followed by a press is
    // split as well, into U and DH.
    for (const Case& c : cases) EXPECT_EQ(Play(c.frames), c.expected) << c.name;
}

TEST(InputTest, PositionAndDeltaFollowTheSamplesUsed) {
    Input in;
    in.BeginFrame(Down(10, 20), false);
    EXPECT_EQ(in.mousePosition(), (Vector2{10, 20}));
    const std::vector<PointerSample> drag = {Down(12, 25), Down(30, 50)};
    in.BeginFrame(drag, false);
    EXPECT_EQ(in.mousePosition(), (Vector2{30, 50}));
    // Measured from the last frame's position, not from the sample before: 30 - 10 and 50 - 20.
    EXPECT_EQ(in.mouseDelta(), (Vector2{20, 30}));
    in.BeginFrame(std::span<const PointerSample>(), false);
    EXPECT_EQ(in.mousePosition(), (Vector2{30, 50})) << "no sample: the pointer stays";
    EXPECT_EQ(in.mouseDelta(), (Vector2{0, 0}));

    // A deferred press keeps its own position for the frame it is reported in.
    const std::vector<PointerSample> tapTap = {Up(30, 50), Down(70, 80), Up(70, 80)};
    in.BeginFrame(tapTap, false);
    EXPECT_EQ(in.mousePosition(), (Vector2{30, 50}));
    // The button was held, so the release uses up this frame; the press and release at 70, 80
    // wait.
    EXPECT_EQ(in.PendingCount(), 2u);
    in.BeginFrame(std::span<const PointerSample>(), false);
    EXPECT_EQ(Edges(in), "DU");
    EXPECT_EQ(in.mousePosition(), (Vector2{70, 80}));
}

TEST(InputTest, OnlyButtonZeroExistsAndBackLastsOneFrame) {
    Input in;
    in.BeginFrame(Down(1, 1), true);
    EXPECT_TRUE(in.GetKeyDownBack());
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButton(1));
    // The back key is passed in anew with each frame, so false here is enough to end it.
    in.BeginFrame(Up(1, 1), false);
    EXPECT_FALSE(in.GetKeyDownBack());
    EXPECT_FALSE(in.GetMouseButtonUp(2));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

}  // namespace
}  // namespace salon::testing::input
