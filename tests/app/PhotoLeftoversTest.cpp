#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "platform/core/Log.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::app {
namespace {
namespace fs = std::filesystem;

// A crash while a photo was written leaves its hidden temporary; the next game clears it, but only
// the one that holds the data folder, never a second copy that may be writing one itself.
TEST(PhotoLeftovers, OnlyTheGameHoldingTheDataFolderClearsThem) {
    prefs::TempDir dataDir, pictures;
    const fs::path photos = pictures.Path() / "Salon";
    fs::create_directories(photos / ".partial-folder");
    prefs::WriteBytes(photos / ".partial-aB3dE9", "half a photo");
    prefs::WriteBytes(photos / "salon-20261224-080000-1.png", "a kept photo");
    RuntimeOptions options;
    options.dataDir = dataDir.Path();
    options.picturesDir = photos;

    engine::LogCapture log;
    GameRuntime first(options);
    EXPECT_EQ(prefs::ListNames(photos), (std::vector<std::string>{".partial-folder", "salon-20261224-080000-1.png"}));
    EXPECT_TRUE(log.Contains("removed 1 half-written"));

    // Written by the first game as the second starts.
    prefs::WriteBytes(photos / ".partial-Zq81Lm", "being written");
    GameRuntime second(options);
    EXPECT_TRUE(fs::exists(photos / ".partial-Zq81Lm")) << "the second copy leaves the first one's photo alone";
}

}  // namespace
}  // namespace salon::testing::app
