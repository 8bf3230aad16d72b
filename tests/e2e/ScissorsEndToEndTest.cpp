#include <gtest/gtest.h>

#include <cmath>

#include <map>

#include "content/art/HairLayout.hpp"
#include "content/scenes/SalonScene.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/core/Log.hpp"
#include "tests/e2e/ScreenDiff.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/e2e/ScriptedRun.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::e2e {
namespace {

TEST(ScissorsEndToEnd, ScriptedFlicksCutTheSideLockThenTheTopPair) {
    Recorder log{Recorder::CapturingLog{}};
    ScriptedRun run;
    ASSERT_TRUE(run.Start("NV_Datrang1", "scissors.input"));
    engine::World& w = run.world();
    // The washing stage has its own run (washing.input); this one starts at the tray.
    ASSERT_TRUE(content::SkipToTheTray(w));

    auto piece = [&](const char* name) { return w.Find(name)->GetComponent<HairComponent>(); };
    const auto effects = w.FindObjectsOfType<KeoCutEffControl>();
    ASSERT_FALSE(effects.empty());
    // The lock hangs from the blades: its top is where the scissors were let go (the script's
    // release points), inside the drawn area of the piece it came off.
    auto fallsFromTheCut = [](engine::GameObject& lock, int slot, engine::Vector2 blades) {
        const auto* picture = lock.GetComponentInChildren<engine::SpriteRenderer>();
        if (!picture || !picture->sprite) return false;
        const engine::Vector3 at = lock.transform()->position();
        const float top = at.y + picture->sprite->size().y / 2;
        const salon::art::Vec2 p{at.x - salon::art::kHeadCentre.x, top - salon::art::kHeadCentre.y};
        return std::abs(at.x - blades.x) < 0.02f && std::abs(top - blades.y) < 0.02f &&
               salon::art::kSelectBox[slot - 1][3].Contains(p);
    };
    std::map<std::string, engine::Texture2D>& shots = run.shots;
    engine::Ref<engine::GameObject> lock;
    const int cutSlots[2] = {2, 1};  // L2, then the top pair (L1 makes its falling hair)
    // Where scissors.input lets go: (280, 630) and (330, 370) in screen pixels.
    const engine::Vector2 releases[2] = {{-0.8f, -0.3f}, {-0.3f, 2.3f}};
    auto currentLock = [&]() -> engine::GameObject* {
        for (auto* e : effects)
            if (auto* l = e->currentLock(); l && l != lock.Get()) return l;
        return nullptr;
    };
    float lockStartX = 0, lockLastX = 0;
    int locksSeen = 0, locksGone = 0;
    bool trayHiddenDuringFall = false;

    for (int frame = 0; frame < static_cast<int>(6.0 / ScriptedRun::kFrame); ++frame) {
        run.Frame();

        if (engine::GameObject* current = currentLock()) {
            lock = current;
            lockStartX = lockLastX = current->transform()->position().x;
            if (locksSeen < 2) {
                EXPECT_TRUE(fallsFromTheCut(*current, cutSlots[locksSeen], releases[locksSeen]))
                    << "lock " << locksSeen << " starts at " << current->transform()->position().x << ", "
                    << current->transform()->position().y;
            }
            ++locksSeen;
            trayHiddenDuringFall = w.Find("Canvas") == nullptr;
        }
        if (lock) lockLastX = lock->transform()->position().x;
        else if (locksSeen > locksGone) {
            ++locksGone;
            // Seen last on the frame before the slide ends: at most one frame's travel short.
            EXPECT_NEAR(lockLastX, lockStartX - 1.3f, 1.3f * ScriptedRun::kFrame + 1e-3f) << "the falling lock slides 1.3 units left";
            EXPECT_LT(lockLastX, lockStartX - 1.2f);
        }
    }

    EXPECT_EQ(piece("L2")->DefaultSize, 3);
    EXPECT_EQ(piece("L1")->DefaultSize, 3);
    EXPECT_EQ(piece("R1")->DefaultSize, 3);
    for (const char* untouched : {"L3", "R2", "R3"}) EXPECT_EQ(piece(untouched)->DefaultSize, 4) << untouched;
    EXPECT_EQ(locksSeen, 2);
    EXPECT_EQ(locksGone, 2) << "each falling lock is destroyed when it has slid";
    EXPECT_TRUE(trayHiddenDuringFall);
    ASSERT_NE(w.Find("Canvas"), nullptr) << "the tray came back";
    EXPECT_NE(w.Find("IconKeo"), nullptr) << "the icon came back";
    EXPECT_EQ(w.Find("Keo"), nullptr) << "the scissors went back into the tray";

    ASSERT_TRUE(shots.count("before.png") && shots.count("after.png"));
    // The hair around the head: shorter side lock and fringe must show.
    engine::RectInt hairRegion{150, 150, 420, 550};
    EXPECT_GT(ChangedShare(shots["before.png"], shots["after.png"], hairRegion), 0.02);
    for (const auto& line : log.Of(Recorder::Kind::Log)) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
}  // namespace salon::testing::e2e
