#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/SceneList.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/e2e/GameRun.hpp"

namespace salon::testing::e2e {
namespace {

// The page of the list a level's door is on: two columns, three pages, a row per skin tone.
int PageOf(size_t level) { return static_cast<int>(level % 6) / 2; }

std::string Shot(const char* what, size_t level) {
    char name[32];
    std::snprintf(name, sizeof name, "r%02zu_%s.png", level + 1, what);
    return name;
}

// Every story level in a row from the list, each washed and finished at once: each scores, opens
// the next, and the list comes back on its page with the next door open. The screen is drawn only
// for the screenshots, so the run costs little under the sanitizers.
TEST_F(GameRun, AllEighteenLevelsInARowEachScoresAndOpensTheNext) {
    run.drawEveryFrame = false;
    ASSERT_TRUE(run.Start(std::string(content::kSelectLevelScene), "eighteen.input"));
    Play([&](const std::string& shot) {
        SCOPED_TRACE(shot);
        for (size_t i = 0; i < kLevelScenes.size(); ++i) {
            const std::string level(kLevelScenes[i]);
            if (shot == Shot("result", i)) {
                ASSERT_EQ(scene(), level);
                EXPECT_GE(prefs().GetInt(StarKey(level)), 1);
                if (i + 1 < kLevelScenes.size()) {
                    EXPECT_EQ(prefs().GetInt(std::string(kLevelScenes[i + 1])), 1);
                }
            }
            if (shot == Shot("list", i) && i + 1 < kLevelScenes.size()) {
                ASSERT_EQ(scene(), content::kSelectLevelScene);
                EXPECT_EQ(ListPage(), PageOf(i + 1)) << "the pages turned to the next door";
                const Door played = ReadDoor(level), next = ReadDoor(kLevelScenes[i + 1]);
                ASSERT_TRUE(played.found && next.found);
                EXPECT_EQ(played.stars, prefs().GetInt(StarKey(level)));
                EXPECT_TRUE(next.open);
                EXPECT_EQ(next.stars, 0);
            }
        }
        if (shot == "r_list_end.png") {
            EXPECT_EQ(ListPage(), PageOf(kLevelScenes.size() - 1)) << "back on the last level's page";
        }
    });

    std::vector<std::string> levels;
    for (const std::string& s : visited)
        if (s.rfind("NV_", 0) == 0) levels.push_back(s);
    ASSERT_EQ(levels.size(), kLevelScenes.size());
    for (size_t i = 0; i < kLevelScenes.size(); ++i) EXPECT_EQ(levels[i], kLevelScenes[i]) << "played in the story's order";
    EXPECT_EQ(scene(), content::kSelectLevelScene);
    EXPECT_TRUE(run.shots.count("r_list_end.png"));

    for (size_t i = 0; i < kLevelScenes.size(); ++i) {
        const std::string level(kLevelScenes[i]);
        EXPECT_GE(prefs().GetInt(StarKey(level)), 1) << level;
        // The first is open without a key; every other was opened by the one before, with exactly 1.
        if (i > 0) {
            EXPECT_EQ(prefs().GetInt(level, 0), 1) << level;
        }
    }
    EXPECT_FALSE(prefs().HasKey(std::string(kLevelScenes[0]))) << "nothing opens the first level";
    ExpectNoErrorLogged();
}

}  // namespace
}  // namespace salon::testing::e2e
