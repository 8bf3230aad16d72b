#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRuntime.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::e2e {
namespace {

// Playing level after level must not keep every level's pictures: a level lets go of the art only
// the scenes before it held, and keeps, unread again, what it shows too; the menus between two
// levels let nothing go, so the next level finds the shared pictures in memory.
TEST(SceneArt, ALevelLetsGoOfWhatOnlyTheScenesBeforeHeldAndTheMenusKeepIt) {
    Recorder log{Recorder::CapturingLog{}};
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    GameRuntime game(options);
    auto& resources = *game.world().Get<engine::Resources>();
    ASSERT_TRUE(game.LoadScene(std::string(content::kSelectLevelScene)));
    const std::weak_ptr<const engine::Sprite> door = resources.Load<engine::Sprite>("ui/level_locked");
    ASSERT_FALSE(door.expired());

    ASSERT_TRUE(game.LoadScene("NV_Datrang1"));
    // Let go of once the level's objects have woken, started and taken their pictures.
    for (int frame = 0; frame < 2; ++frame) game.Frame({}, false, 1.0 / 60);
    EXPECT_TRUE(door.expired()) << "a level shows no doors";
    const std::weak_ptr<const engine::Sprite> scissors = resources.Load<engine::Sprite>(sprites::kScissors);
    const engine::Sprite* scissorsRead = scissors.lock().get();
    ASSERT_NE(scissorsRead, nullptr);

    ASSERT_TRUE(game.LoadScene(std::string(content::kSelectLevelScene)));
    ASSERT_TRUE(game.LoadScene(std::string(content::kLoadingScene)));
    EXPECT_FALSE(scissors.expired()) << "the menus between two levels keep the level's pictures";
    ASSERT_TRUE(game.LoadScene("NV_Datrang2"));
    EXPECT_EQ(resources.Load<engine::Sprite>(sprites::kScissors).get(), scissorsRead) << "both levels hold the scissors: not read again";
    // Dropped is not lost: the list comes back whole.
    ASSERT_TRUE(game.LoadScene(std::string(content::kSelectLevelScene)));
    EXPECT_NE(resources.Load<engine::Sprite>("ui/level_locked"), nullptr);
}

}  // namespace
}  // namespace salon::testing::e2e
