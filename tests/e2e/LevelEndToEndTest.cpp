/*
 * Plays one input script through the level from its first frame and checks the outcome. Each pass
 * of the loop advances the game by a frame, lets the washing steps note their progress, then looks
 * for a new falling lock. After the loop come the checks on step order, hair lengths, tray,
 * sounds, pictures and log, which all rest on what was gathered during the run.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "tests/e2e/ScreenDiff.hpp"
#include "tests/e2e/ScriptedRun.hpp"
#include "tests/e2e/WashingSteps.hpp"

namespace salon::testing::e2e {
namespace {

// The level from its first frame, no shortcut: the cuts only work if the washing, drying and
// combing before them really ended with the tray up.
TEST(LevelEndToEnd, OneScriptWashesCombsAndCutsTheSideLockThenTheTopPair) {
    // Set up before the run starts, so that lines logged while the scene loads are held to the
    // check at the end too.
    engine::LogCapture log;
    ScriptedRun run;
    ASSERT_TRUE(run.Start("NV_Datrang1", "level.input"));
    engine::World& w = run.world();
    WashingSteps steps;
    ASSERT_TRUE(steps.Bind(w));
    EXPECT_TRUE(engine::Color::Same(steps.hairWet->GetComponent<engine::SpriteRenderer>()->color,
                                    engine::Color::White()))
        << "dry hair before the shower";
    // A missing piece or component reads as -1, which fails the length check below instead of
    // crashing.
    auto length = [&](const char* name) {
        engine::GameObject* piece = w.Find(name);
        auto* hair = piece ? piece->GetComponent<HairComponent>() : nullptr;
        return hair ? hair->DefaultSize : -1;
    };
    const auto effects = w.FindObjectsOfType<KeoCutEffControl>();
    ASSERT_FALSE(effects.empty());

    std::map<std::string, engine::Texture2D>& shots = run.shots;
    engine::Ref<engine::GameObject> lock;
    int locksSeen = 0;
    std::optional<double> firstLockAt;
    const double end = run.EndTime() + 1.0;
    for (int frame = 0; frame * ScriptedRun::kFrame < end; ++frame) {
        run.Frame();
        steps.Observe(w);
        // An effect may hold the same lock for many frames; comparing with the last one seen
        // counts it once.
        for (auto* e : effects)
            if (auto* l = e->currentLock(); l && l != lock.Get()) {
                lock = l;
                if (!firstLockAt) firstLockAt = w.time().time;
                ++locksSeen;
            }
    }

    steps.ExpectAllInOrder();
    EXPECT_FALSE(steps.styling->transform()->Find("GrDungcu")) << "the dryer and comb make way for the tray";
    ASSERT_TRUE(firstLockAt);
    EXPECT_GT(*firstLockAt, *steps.at[kCombed]) << "a lock fell before the tray was up";
    // Two locks for three shortened pieces: L2 drops one, and L1 and R1 are cut together with a
    // single lock between them.
    EXPECT_EQ(locksSeen, 2);
    const struct {
        const char* piece;
        int length;
    } expected[] = {{"L2", 3}, {"L1", 3}, {"R1", 3}, {"L3", 4}, {"R2", 4}, {"R3", 4}};
    for (const auto& e : expected) EXPECT_EQ(length(e.piece), e.length) << e.piece;
    EXPECT_NE(w.Find("Canvas"), nullptr) << "the tray came back after the last cut";
    EXPECT_EQ(w.Find("Keo"), nullptr) << "the scissors went back into the tray";

    // The washing's sounds first, then one snip per cut, each answered by one of her happy sounds.
    const std::vector<std::string> heard = WashingSteps::Heard(w), washing = steps.ExpectedSounds();
    ASSERT_GE(heard.size(), washing.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + static_cast<long>(washing.size())), washing);
    const std::vector<std::string> cuts(heard.begin() + static_cast<long>(washing.size()), heard.end());
    // Two cuts with two sounds each; the exact count also keeps the i + 1 below within the list.
    ASSERT_EQ(cuts.size(), 4u);
    for (size_t i = 0; i < cuts.size(); i += 2) {
        EXPECT_EQ(cuts[i], "snip");
        EXPECT_TRUE(cuts[i + 1] == "voice_" || cuts[i + 1] == "twinkle") << cuts[i + 1];
    }

    // Checked before the lookups below, because indexing the map with an absent name would insert
    // an empty picture.
    for (const char* name : {"start.png", "showering.png", "lather.png", "combed.png", "falling.png", "cut.png"})
        ASSERT_TRUE(shots.count(name)) << name;
    // Around the head: the foam shows after the rub, the shorter side lock and fringe after the cuts.
    const engine::RectInt hair{150, 150, 420, 550};
    // The rectangle holds 420 * 550 = 231000 pixels, so more than 4620 must differ noticeably.
    EXPECT_GT(ChangedShare(shots["start.png"], shots["lather.png"], hair), 0.02);
    EXPECT_GT(ChangedShare(shots["combed.png"], shots["cut.png"], hair), 0.02);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("warning"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace salon::testing::e2e
