// The program's start-up order: the game made first, the first scene's files decoding while the
// window opens, the renderer and sound attached after; the frames are those of a game made whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRuntime.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::app {
namespace {

// The screen after `frames` frames of the terms screen, from a fresh data folder.
engine::Texture2D Screen(bool attachLater, int frames, uint64_t* filesRead = nullptr) {
    prefs::TempDir data;
    engine::SoftwareRenderer renderer;
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    options.dataDir = data.Path();
    options.renderer = attachLater ? nullptr : &renderer;
    options.attachLater = attachLater;
    GameRuntime game(options);
    if (attachLater) {
        game.PrefetchScene("Terms");
#ifndef SALON_NO_THREADS
        EXPECT_GT(game.world().Get<engine::Resources>()->prefetching(), 0u) << "decoding before the window is up";
#endif
        game.Attach(&renderer, nullptr, 0.004);
    }
    EXPECT_TRUE(game.LoadScene("Terms"));
    if (filesRead) *filesRead = game.world().Get<engine::Resources>()->filesRead();
    for (int i = 0; i < frames; ++i) game.Frame({}, false, 1.0 / 60);
    engine::Texture2D shot;
    EXPECT_TRUE(renderer.ReadScreen(shot));
    return shot;
}

TEST(AttachLater, TheFirstSceneReadAheadDrawsTheSameFramesAsAGameMadeWhole) {
    uint64_t aheadRead = 0, wholeRead = 0;
    const engine::Texture2D ahead = Screen(true, 3, &aheadRead);
    const engine::Texture2D whole = Screen(false, 3, &wholeRead);
    ASSERT_FALSE(whole.Empty());
    EXPECT_EQ(ahead.Pixels(), whole.Pixels());
    EXPECT_EQ(aheadRead, wholeRead) << "each file read once either way";
}

// A scene loaded before anything was attached is loaded all the same, drawn nowhere, and said;
// a second attach leaves the first in place.
TEST(AttachLater, LoadingBeforeAttachingOrAttachingTwiceIsSaidAndHarmless) {
    engine::LogCapture log;
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    options.attachLater = true;
    GameRuntime game(options);
    game.PrefetchScene("Home");  // another scene than the one loaded: its reading is not in the way
    EXPECT_TRUE(game.LoadScene("Terms"));
    EXPECT_TRUE(log.Contains("loaded before the renderer and sound were attached"));
    engine::SoftwareRenderer renderer;
    game.Attach(&renderer, nullptr, 0.004);
    EXPECT_TRUE(log.Contains("attached twice"));
    game.Frame({}, false, 1.0 / 60);
    engine::Texture2D shot;
    EXPECT_FALSE(renderer.ReadScreen(shot)) << "the second renderer was never used";
}

}  // namespace
}  // namespace salon::testing::app
