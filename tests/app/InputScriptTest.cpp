#include <gtest/gtest.h>

#include "app/InputScript.hpp"
#include "platform/core/Log.hpp"

namespace salon {
namespace {

struct Frame {
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> shots;
};

Frame Advance(InputScript& s, double to) {
    Frame f;
    s.Advance(to, f.samples, f.shots);
    return f;
}

TEST(InputScript, ActionsArriveInTheFrameTheyFallInWithScreenCoordinatesFlipped) {
    auto script = InputScript::Parse(
        "# a tap, then a glide\n"
        "0.10 press 100 200\n"
        "0.15 release\n"
        "0.50 move 0 0\n"
        "0.50 glide 100 0 0.5   # right along the top\n"
        "1.20 screenshot end.png\n",
        "test", 1200);
    ASSERT_TRUE(script);
    EXPECT_TRUE(Advance(*script, 0.05).samples.empty());

    Frame tap = Advance(*script, 0.2);  // press and release in one frame: both, in order
    ASSERT_EQ(tap.samples.size(), 2u);
    EXPECT_TRUE(tap.samples[0].down);
    EXPECT_EQ(tap.samples[0].position, (engine::Vector2{100, 1000}));
    EXPECT_FALSE(tap.samples[1].down);

    Frame start = Advance(*script, 0.5);
    ASSERT_FALSE(start.samples.empty());
    EXPECT_EQ(start.samples.back().position, (engine::Vector2{0, 1200}));
    Frame half = Advance(*script, 0.75);
    EXPECT_NEAR(half.samples.back().position.x, 50, 1e-3);
    EXPECT_FALSE(script->Finished());
    Frame end = Advance(*script, 1.25);
    EXPECT_EQ(end.samples.back().position, (engine::Vector2{100, 1200}));
    EXPECT_EQ(end.shots, std::vector<std::string>{"end.png"});
    EXPECT_TRUE(script->Finished());
    EXPECT_DOUBLE_EQ(script->EndTime(), 1.2);
}

TEST(InputScript, UnreadableLinesAreNamedByLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"0.1 jump 1 2\n", "test:1"},
        {"0.1 press 1\n", "test:1"},
        {"\n0.1 glide 1 2 0\n", "test:2"},
        {"-1 release\n", "test:1"},
        {"1e300 release\n", "test:1"},
        {"nan release\n", "test:1"},
        {"0.1 release now\n", "test:1"},
        {"press 1 2\n", "expected a time"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(InputScript::Parse(c.text, "test", 1200)) << c.text;
        EXPECT_TRUE(log.Contains(c.error)) << c.text;
    }
}

}  // namespace
}  // namespace salon
