// The grown-ups' page lets crash reports be sent only once someone switches it on.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/ParentsCorner.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::flow {
namespace {

// Works the switch by presses on the real page. The preferences are fetched once and used across
// both visits, so they have to outlive a scene load.
class CrashReportSwitch : public ::testing::Test {
protected:
    TestWorld tw;
    engine::PlayerPrefs* prefs = nullptr;

    void SetUp() override {
        prefs = tw.world().Get<engine::PlayerPrefs>();
        ASSERT_NE(prefs, nullptr);
    }
    // Loads the page afresh and lets it run 0.3 s before looking for the switch. The pointer
    // belongs to that visit: after another Open the old one must not be used.
    engine::GameObject* Open() {
        EXPECT_TRUE(tw.runtime().LoadScene(std::string(content::kParentsCornerScene)));
        tw.StepSeconds(0.3);
        return tw.world().Find(content::kCrashReportSwitch);
    }
    // A switch without a renderer or a sprite gives "(nothing)", so a comparison fails with
    // readable text.
    static std::string Shown(engine::GameObject* sw) {
        const auto* look = sw->GetComponent<engine::SpriteRenderer>();
        return look && look->sprite ? look->sprite->name : std::string("(nothing)");
    }
    // The step between press and release gives the page a frame with the finger down; the last one
    // lets the tap take effect before anything is read.
    void Tap(engine::GameObject* sw) {
        const engine::Vector3 at = sw->transform()->position();
        tw.Press({at.x, at.y});
        tw.Step();
        tw.Release();
        tw.Step();
    }
};

TEST_F(CrashReportSwitch, IsOffUntilTappedAndTheChoiceIsKept) {
    engine::GameObject* sw = Open();
    ASSERT_NE(sw, nullptr);
    EXPECT_FALSE(MaySendCrashReports(*prefs));
    EXPECT_EQ(Shown(sw), "ui/switch_off");

    Tap(sw);
    EXPECT_EQ(prefs->GetInt(std::string(kSendCrashReports)), 1);
    EXPECT_TRUE(MaySendCrashReports(*prefs));
    EXPECT_EQ(Shown(sw), "ui/switch_on");

    // The next visit shows what was chosen, and a second tap takes it back.
    sw = Open();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(Shown(sw), "ui/switch_on");
    Tap(sw);
    EXPECT_FALSE(MaySendCrashReports(*prefs));
    EXPECT_EQ(Shown(sw), "ui/switch_off");
}

TEST_F(CrashReportSwitch, OnlyAStoredOneCountsAsOn) {
    // A test for "not zero" would take 2, -1 and 100 as consent; only equality with 1 turns all
    // four values down.
    for (const int stored : {0, 2, -1, 100}) {
        prefs->SetInt(std::string(kSendCrashReports), stored);
        EXPECT_FALSE(MaySendCrashReports(*prefs)) << stored;
    }
    prefs->SetInt(std::string(kSendCrashReports), 1);
    EXPECT_TRUE(MaySendCrashReports(*prefs));
}

}  // namespace
}  // namespace salon::testing::flow
