/*
 * Checks that an input script turns into timed pointer samples and screenshot names, or is refused
 * with a log message that says where or why. Parse takes the text, a label for its messages and
 * the screen height; Load takes a path in place of the text and label. A parsed script is played
 * by calling Advance with rising times, and each call hands over what fell due since the one
 * before. Scripts measure y down from the top and samples measure it up from the bottom, so the
 * expected y is the height minus the script's y.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "app/InputScript.hpp"
#include "platform/core/Log.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::app {
namespace {

struct Frame {
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> shots;
};

// `to` is a point on the script's clock, not a step length. The vectors start empty, so a Frame
// holds only what this one call added.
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

    // The step from 0.05 to 0.2 covers the press at 0.10 and the release at 0.15. Keeping only the
    // latest state would lose the tap. The press at y 200 comes out at 1200 - 200 = 1000.
    Frame tap = Advance(*script, 0.2);  // press and release in one frame: both, in order
    ASSERT_EQ(tap.samples.size(), 2u);
    EXPECT_TRUE(tap.samples[0].down);
    EXPECT_EQ(tap.samples[0].position, (engine::Vector2{100, 1000}));
    EXPECT_FALSE(tap.samples[1].down);

    Frame start = Advance(*script, 0.5);
    ASSERT_FALSE(start.samples.empty());
    EXPECT_EQ(start.samples.back().position, (engine::Vector2{0, 1200}));
    // The glide runs from 0.5 to 1.0 s, so at 0.75 it is half way: x = 50.
    Frame half = Advance(*script, 0.75);
    EXPECT_NEAR(half.samples.back().position.x, 50, 1e-3);
    EXPECT_FALSE(script->Finished());
    // This step jumps past the glide's end at 1.0, and the pointer must still land exactly on the
    // target. The end time is that of the screenshot, the last action.
    Frame end = Advance(*script, 1.25);
    EXPECT_EQ(end.samples.back().position, (engine::Vector2{100, 1200}));
    EXPECT_EQ(end.shots, std::vector<std::string>{"end.png"});
    EXPECT_TRUE(script->Finished());
    EXPECT_DOUBLE_EQ(script->EndTime(), 1.2);
}

TEST(InputScript, UnreadableLinesAreNamedByLine) {
    // Pairs a script with a piece of the message it must cause. Blank lines count, so a bad line
    // after one is test:2. One bad line refuses the whole script, even after a good press. A rub
    // needs a duration above zero and a whole number of strokes, at least one and fewer than
    // 10001.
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
        {"0.1 press 10001 0\n", "test:1: coordinates"},
        {"0.1 move 0 -10000.5\n", "test:1: coordinates"},
        {"0.1 press 0 0\n0.2 glide 0 99999 1\n", "test:2: coordinates"},
        {"0.1 press 1e30 0\n", "test:1"},
        {"0.1 rub 0 0 10 10 1\n", "test:1"},
        {"0.1 rub 0 0 10 10 0 4\n", "test:1"},
        {"0.1 rub 0 0 10 10 1 0\n", "test:1"},
        {"0.1 rub 0 0 10 10 1 2.5\n", "test:1"},
        {"0.1 rub 0 0 10 10 1 10001\n", "test:1"},
        {"\n0.1 rub 0 0 10 20000 1 2\n", "test:2: coordinates"},
        // A script's screenshots stay in the working folder.
        {"0.1 screenshot ../up.png\n", "test:1: screenshot '../up.png' refused: '..' leaves the working folder"},
        {"\n\n0.1 screenshot shots/../../up.png\n", "test:3: screenshot 'shots/../../up.png' refused: '..'"},
        {"0.1 screenshot /etc/passwd\n", "test:1: screenshot '/etc/passwd' refused: an absolute path"},
        {"0.1 screenshot shots/a.png\n", "test:1: screenshot 'shots/a.png' refused: a script's screenshots stay"},
        {"0.1 screenshot ..\n", "test:1: screenshot '..' refused"},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case, so an earlier case's message cannot satisfy this one.
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(InputScript::Parse(c.text, "test", 1200)) << c.text;
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, c.error)) << c.text;
    }
}

TEST(InputScript, RubGoesToAndFroInEqualStrokesStartingTowardsTheSecondPoint) {
    auto script = InputScript::Parse(
        "0.0 press 100 500\n"
        "0.0 rub 100 500 300 500 1.0 4   # four strokes of 0.25 s\n"
        "1.0 release\n",
        "test", 1200);
    ASSERT_TRUE(script);
    // Odd strokes run from x 100 to 300 and even ones back. At 0.95 the fourth stroke, begun at
    // 0.75, is 0.2 / 0.25 = 0.8 done: 300 - 0.8 * 200 = 140. The times rise because one script is
    // played through them.
    struct Probe {
        double at;
        float x;
    } probes[] = {{0.125, 200}, {0.25, 300}, {0.375, 200}, {0.5, 100}, {0.75, 300}, {0.95, 140}};
    for (const Probe& p : probes) {
        Frame f = Advance(*script, p.at);
        ASSERT_FALSE(f.samples.empty()) << p.at;
        EXPECT_NEAR(f.samples.back().position.x, p.x, 1e-3) << p.at;
        EXPECT_EQ(f.samples.back().position.y, 700) << p.at;
        EXPECT_TRUE(f.samples.back().down) << p.at;
    }
    // The rub's end and the release fall due together. The release must come last and carry the
    // position where the rub ended.
    Frame end = Advance(*script, 1.0);
    ASSERT_FALSE(end.samples.empty());
    EXPECT_FALSE(end.samples.back().down);
    EXPECT_NEAR(end.samples.back().position.x, 100, 1e-3) << "the fourth stroke ends at the first point";
    EXPECT_TRUE(script->Finished());
    EXPECT_DOUBLE_EQ(script->EndTime(), 1.0);
}

// The limit of 10000 is itself allowed, on either side of zero. It applies to the script's own
// numbers: the flipped y is 1200 - 10000 = -8800, which is neither refused nor moved onto the
// screen.
TEST(InputScript, CoordinatesAtTheEdgeOfTheRangeAreKept) {
    auto script = InputScript::Parse("0.1 press -10000 10000\n", "test", 1200);
    ASSERT_TRUE(script);
    Frame f = Advance(*script, 0.2);
    ASSERT_EQ(f.samples.size(), 1u);
    EXPECT_EQ(f.samples[0].position, (engine::Vector2{-10000, 1200 - 10000}));
}

TEST(InputScript, WhatIsNotASmallFileIsRefusedUnreadByName) {
    prefs::TempDir dir;
    const auto write = [&](const char* name, const std::string& bytes) {
        prefs::WriteBytes(dir.Path() / name, bytes);
        return dir.Path() / name;
    };
    // The replaced 12 bytes are exactly as long as the command, so the text stays at kMaxBytes and
    // must load. One more space makes the file that is too large.
    std::string atLimit(InputScript::kMaxBytes, ' ');
    atLimit.replace(0, 12, "0.1 release\n");
    const struct {
        std::filesystem::path file;
        const char* why;  // empty: loads
    } cases[] = {
        {dir.Path(), "folder"},
        {"/dev/zero", "larger than"},  // never ends: must stop at the limit, not fill memory
        {write("big.input", atLimit + " "), "larger than"},
        {dir.Path() / "absent.input", "no such file"},
        {write("limit.input", atLimit), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        Recorder log{Recorder::CapturingLog{}};
        auto script = InputScript::Load(c.file, 1200);
        if (*c.why == '\0') {
            ASSERT_TRUE(script);
            EXPECT_DOUBLE_EQ(script->EndTime(), 0.1);
            continue;
        }
        EXPECT_FALSE(script);
        // Exactly one line, holding both the path and the reason. The check also guards the [0] in
        // the messages below.
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, c.file.string())) << log.Of(Recorder::Kind::Log)[0];
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, c.why)) << log.Of(Recorder::Kind::Log)[0];
    }
}

TEST(InputScript, APipeIsReadToItsEnd) {
    // More than one read's worth, so the script arrives in pieces.
    std::string text;
    // Lines of 20 bytes, 10000 of them, reach time 9.999. The release at 99 is the very last line,
    // so an end time of 99 proves that the tail was read too.
    for (int i = 0; text.size() < 200 * 1000; ++i) text += std::to_string(i * 0.001) + " move 10 20\n";
    text += "99 release\n";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        // Should the reader stop early, a write fails instead of killing the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        // A write to a pipe may take only part of the bytes, so the loop carries on from where the
        // last one stopped. Closing the write end afterwards is what lets the reader see the end.
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    // The writer needs its own thread: the text is larger than a pipe's usual buffer, so writing
    // it all before reading would block for good.
    auto script = InputScript::Load("/proc/self/fd/" + std::to_string(fds[0]), 1200);
    ::close(fds[0]);
    // The read end is closed before the join, so a writer still blocked by an early stop gets an
    // error and finishes. The join comes before the ASSERT, because returning with a joinable
    // thread would terminate the program.
    writer.join();
    ASSERT_TRUE(script);
    EXPECT_DOUBLE_EQ(script->EndTime(), 99);
}

}  // namespace
}  // namespace salon::testing::app
