#include <gtest/gtest.h>

#include "game/talk/MollyTalk.hpp"
#include "game/talk/PopupDanchuyen.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::talk {
namespace {

bool Usable(engine::GameObject* tool) {
    auto* area = tool->GetComponent<engine::Collider2D>();
    return area && area->enabled();
}

// The first level opens with the helper's story; the first shower comes up only once she is done,
// and while it is held an arrow shows where it works.
TEST(StoryInLevel, TheShowerWaitsForTheStoryThenShowsItsArrowWhileHeld) {
    TestWorld tw;
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
    tw.Step();
    const auto talks = w.FindObjectsOfType<MollyTalk>();
    ASSERT_EQ(talks.size(), 1u);
    engine::Ref<engine::GameObject> popup = talks.front()->gameObject();
    engine::GameObject* shower = w.Find("Voisen");
    ASSERT_NE(shower, nullptr);
    const float rest = shower->transform()->position().y;

    tw.StepSeconds(2.5);
    EXPECT_TRUE(popup) << "still telling";
    EXPECT_FALSE(Usable(shower));
    EXPECT_NEAR(shower->transform()->position().y, rest, 1e-4f) << "the shower has not started up yet";
    tw.StepSeconds(1.0);
    EXPECT_FALSE(popup);
    EXPECT_EQ(tw.recorder().Count(Recorder::Kind::Message, "StoryDone.Wake"), 1);
    tw.StepSeconds(0.6);
    ASSERT_TRUE(Usable(shower)) << "up and usable once the story is told";

    engine::GameObject* arrow = w.Find("ArrowVoisen");
    EXPECT_EQ(arrow, nullptr) << "hidden until the shower is held";
    const engine::Vector3 at = shower->transform()->position();
    tw.Press({at.x, at.y});
    arrow = w.Find("ArrowVoisen");
    ASSERT_NE(arrow, nullptr);
    EXPECT_GT(arrow->transform()->position().y, 2.5f) << "over the hair";
    tw.Release();
    EXPECT_FALSE(arrow->activeSelf());
    for (const char* later : {"Daugoi", "Voisen2", "Dauxa"}) {
        bool found = false;
        for (const auto& o : w.objects()) found = found || o->name == std::string("Arrow") + later;
        EXPECT_TRUE(found) << later << " has its arrow too";
    }
}

// Free mode skips the washing and its story; mum pops up with a heart a moment in, and the
// customer smiles when she is done.
TEST(StoryInLevel, FreeModeWelcomesWithAChatAfterThreeSeconds) {
    TestWorld tw;
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene("ModeFree"));
    tw.Step();
    EXPECT_TRUE(w.FindObjectsOfType<MollyTalk>().empty());
    tw.StepSeconds(2.8);
    EXPECT_TRUE(w.FindObjectsOfType<PopupDanchuyen>().empty()) << "not yet";
    tw.StepSeconds(0.4);
    const auto chats = w.FindObjectsOfType<PopupDanchuyen>();
    ASSERT_EQ(chats.size(), 1u);
    ASSERT_NE(chats.front()->CharPopupTmp_(), nullptr);
    EXPECT_EQ(chats.front()->CharPopupTmp_()->name, "MomPopup");
    tw.StepSeconds(6);
    EXPECT_TRUE(w.FindObjectsOfType<PopupDanchuyen>().empty());
    EXPECT_EQ(tw.recorder().Count(Recorder::Kind::Message, "Customer.Smile"), 1);
}

}  // namespace
}  // namespace salon::testing::talk
