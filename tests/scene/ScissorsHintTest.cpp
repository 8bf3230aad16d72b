#include <gtest/gtest.h>

#include "content/scenes/SalonScene.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

// Once the combing is done the scissors are the next tool: a hand points at their icon, leaves
// with it when the scissors come out, and comes back with it.
TEST(ScissorsHint, PointsAtTheIconAndGoesAndComesBackWithIt) {
    TestWorld tw;
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
    tw.Step();
    ASSERT_TRUE(content::SkipToTheTray(w));
    tw.Step();
    engine::GameObject* icon = w.Find("IconKeo");
    engine::GameObject* hand = w.Find("HelpKeo");
    ASSERT_TRUE(icon && hand);
    const engine::Vector3 tip = hand->transform()->position(), at = icon->transform()->position();
    EXPECT_NEAR(tip.x, at.x, 0.5f);
    EXPECT_GT(tip.y, at.y) << "it taps down on the icon from above: the screen's edge is below";

    const engine::Vector3 from = icon->transform()->position();
    tw.Press({from.x, from.y});
    tw.DragBy({0, 8}, 4);
    tw.Step(2);
    ASSERT_FALSE(icon->activeSelf()) << "the scissors are out";
    EXPECT_FALSE(hand->activeSelf());

    tw.Release();  // over no hair: the scissors go back to the tray
    tw.StepSeconds(1.5);
    ASSERT_TRUE(icon->activeInHierarchy());
    EXPECT_TRUE(hand->activeInHierarchy()) << "back with the icon when the scissors are put away";
}

}  // namespace
}  // namespace salon::testing::scene
