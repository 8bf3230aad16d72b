/*
 * The backend without a window is opened, polled, drawn to and read back, all in memory. A second
 * test checks that a screen of no width is refused with a logged reason.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::backend {
namespace {
using namespace engine;

TEST(HeadlessBackendTest, OpensTheLogicalScreenAndDrawsInMemory) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.Open({}));
    EXPECT_EQ(backend.ScreenWidth(), 720);
    EXPECT_EQ(backend.ScreenHeight(), 1200);

    BackendEvents events;
    // Stale input left in on purpose: polling must clear what the caller passes in, not add to it.
    events.samples.push_back({true, {1, 1}});
    events.back = true;
    backend.PollEvents(events);
    EXPECT_TRUE(events.samples.empty());
    EXPECT_FALSE(events.back);
    EXPECT_FALSE(events.quit);

    const DrawItem items[] = {DrawItem::Solid({10, 20, 5, 5}, {1, 0, 0, 1})};
    backend.Renderer().Render(backend.ScreenWidth(), backend.ScreenHeight(), {0, 0, 0, 1}, items, nullptr);
    backend.Present();
    Texture2D shot;
    ASSERT_TRUE(backend.Renderer().ReadScreen(shot));
    EXPECT_EQ(shot.width(), 720);
    // y up: target row 20 from the top is row 1179 from the bottom.
    EXPECT_TRUE(Color::Same(shot.GetPixel(12, 1179), {1, 0, 0, 1}));
    // Row 49 from the top, below the square's rows 20 to 24, so the background must show.
    EXPECT_TRUE(Color::Same(shot.GetPixel(12, 1150), {0, 0, 0, 1}));
    EXPECT_EQ(backend.PresentedFrames(), 1);
}

TEST(HeadlessBackendTest, RefusesAnEmptyScreen) {
    HeadlessBackend backend;
    Recorder log;
    log.CaptureLog();
    BackendOptions options;
    // Only the width is set to zero; one empty side is enough to refuse.
    options.width = 0;
    EXPECT_FALSE(backend.Open(options));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "Headless backend"));
}

}  // namespace
}  // namespace salon::testing::backend
