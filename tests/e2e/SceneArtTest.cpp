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

// Playing level after level must not keep every level's pictures: a scene change lets go of the art
// only the scene before held, and keeps, unread again, what the new scene shows too.
TEST(SceneArt, ASceneChangeLetsGoOfWhatOnlyTheSceneBeforeHeld) {
    Recorder log{Recorder::CapturingLog{}};
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    GameRuntime game(options);
    auto& resources = *game.world().Get<engine::Resources>();
    ASSERT_TRUE(game.LoadScene(std::string(content::kSelectLevelScene)));
    const std::weak_ptr<const engine::Sprite> door = resources.Load<engine::Sprite>("ui/level_locked");
    const std::weak_ptr<const engine::Sprite> wall = resources.Load<engine::Sprite>(sprites::kBackdrop);
    const engine::Sprite* wallRead = wall.lock().get();
    ASSERT_FALSE(door.expired());
    ASSERT_NE(wallRead, nullptr);

    ASSERT_TRUE(game.LoadScene(std::string(content::kHomeScene)));
    EXPECT_TRUE(door.expired()) << "the title shows no doors";
    EXPECT_FALSE(wall.expired());
    EXPECT_EQ(resources.Load<engine::Sprite>(sprites::kBackdrop).get(), wallRead) << "both show the wall: not read again";
    // Dropped is not lost: the list comes back whole.
    ASSERT_TRUE(game.LoadScene(std::string(content::kSelectLevelScene)));
    EXPECT_NE(resources.Load<engine::Sprite>("ui/level_locked"), nullptr);
}

}  // namespace
}  // namespace salon::testing::e2e
