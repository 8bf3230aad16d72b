#include <gtest/gtest.h>

#include "app/GameRuntime.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::app {
namespace {

// Stores a new score in every Update, the way a level stores its stars.
class Scores final : public engine::Cloneable<Scores> {
public:
    int updates = 0;
    void Update() override { world().Get<engine::PlayerPrefs>()->SetInt("NV_Datrang2Star", ++updates); }
};

// What a crash right now would leave: the file on disk, read by a store of its own.
int ScoreOnDisk(const std::filesystem::path& dataDir) {
    engine::PlayerPrefs fresh;
    fresh.OpenInDataDir(dataDir);
    return fresh.GetInt("NV_Datrang2Star", -1);
}

TEST(PrefsFrame, AWriteIsOnDiskWhenTheFrameThatMadeItEnds) {
    prefs::TempDir dataDir;
    Recorder log{Recorder::CapturingLog{}};
    RuntimeOptions options;
    options.dataDir = dataDir.Path();
    GameRuntime game(options);
    Scores* scores = nullptr;
    game.world().scenes().Build(
        [&](engine::World& w) { scores = w.CreateGameObject("scores")->AddComponent<Scores>(); });
    ASSERT_EQ(ScoreOnDisk(dataDir.Path()), -1);

    for (int frame = 1; frame <= 3; ++frame) {
        game.Frame({}, false, 1.0 / 60.0);
        ASSERT_EQ(scores->updates, frame);
        EXPECT_EQ(ScoreOnDisk(dataDir.Path()), frame) << "after frame " << frame;
    }
}

}  // namespace
}  // namespace salon::testing::app
