/*
 * Puts the components that accompany a draggable tool into a small simulated world and checks what
 * they change. Every test sets public fields before a world step, so the components start with
 * their settings in place, then looks at what the step, a direct call or a simulated pointer did.
 * The ActiveToPlay cases share a fixture whose tool begins switched off; the other cases build a
 * world of their own.
 */
#include <gtest/gtest.h>

#include "game/tools/ActiveToPlay.hpp"
#include "game/tools/BoxHelper.hpp"
#include "game/tools/DrapToShowAction.hpp"
#include "game/tools/GetLocalPosToUseDrap.hpp"
#include "tests/tools/ToolFixture.hpp"

namespace salon::testing::tools {
namespace {

// A stopped tool, greyed out, waiting to be made usable again.
class ActiveToPlayTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    Tool tool;
    ActiveToPlay* active = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* help = nullptr;

    void SetUp() override {
        tool = MakeTool(tw.world(), "Dryer", {1, 1, 0});
        tool.collider->SetEnabled(false);
        tool.picture->color = {0.5f, 0.5f, 0.5f, 0.4f};
        animator = tool.animator;
        animator->SetEnabled(false);
        help = Marker(tw.world(), "DryerHand", false);
        active = tool.waker;
        active->Help = help;
        active->ActiveAnimator = true;
        active->StateAnimatorActive = 2;
        tw.Step();
    }
};

TEST_F(ActiveToPlayTest, MakesTheToolUsableVisibleAndAnimated) {
    active->Active();
    EXPECT_TRUE(tool.collider->enabled());
    EXPECT_TRUE(engine::Color::Same(tool.picture->color, engine::Color::White()));
    EXPECT_TRUE(help->activeSelf());
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->GetInteger("state"), 2);
    // A real press at the tool's centre checks more than the flags above: the drag component has
    // to accept it too.
    tw.Press({1, 1});
    EXPECT_TRUE(tool.drap->IsMoving_());
}

TEST_F(ActiveToPlayTest, TakesTheCurrentPlaceAsRestOnlyWhenAsked) {
    tool.object->transform()->SetLocalPosition({3, 0, 0});
    // The tool stands at (3, 0, 0) for both calls, so only IsGetLocal can explain why the first
    // keeps (1, 1, 0) and the second records the new place.
    active->Active();
    EXPECT_EQ(tool.drap->positionDefaultToUse, (engine::Vector3{1, 1, 0}));
    active->IsGetLocal = true;
    active->Active();
    EXPECT_EQ(tool.drap->positionDefaultToUse, (engine::Vector3{3, 0, 0}));
}

TEST_F(ActiveToPlayTest, DoesNothingWhilePaused) {
    tw.world().SetTimeScale(0);
    active->Active();
    EXPECT_FALSE(tool.collider->enabled());
    EXPECT_FALSE(help->activeSelf());
    EXPECT_FALSE(animator->enabled());
}

TEST(GetLocalPosToUseDrap, RecordsTheLaidOutPlaceBeforeTheFirstFrame) {
    TestWorld tw;
    Tool tool = MakeTool(tw.world(), "Comb", {0, 0, 0});
    // Neither the prefab nor the layout gives (9, 9, 9), so the final (-2, 4, 0) must have been
    // written during the step.
    tool.drap->positionDefaultToUse = {9, 9, 9};
    tool.object->transform()->SetLocalPosition({-2, 4, 0});
    tool.object->AddComponent<GetLocalPosToUseDrap>();
    tw.Step();
    EXPECT_EQ(tool.drap->positionDefaultToUse, (engine::Vector3{-2, 4, 0}));
}

TEST(GetLocalPosToUseDrap, WithoutADrapItemSaysSoAndGoesOn) {
    TestWorld tw;
    auto* o = tw.world().CreateGameObject("Towel");
    o->AddComponent<GetLocalPosToUseDrap>();
    tw.Step();
    // Only the quoted object name is looked for; the rest of the message may be reworded.
    EXPECT_TRUE(tw.log().Contains("'Towel'"));
}

TEST(DrapToShowAction, DraggedOntoItsTargetShowsTheActionAndGoesHome) {
    TestWorld tw{1.0 / 50.0};
    Tool tool = MakeTool(tw.world(), "Towel", {0, 0, 0});
    // The decoy carries a collider of the same size as the target's, so only being the one named
    // in Target can trigger the action.
    auto* decoy = tw.world().CreateGameObject("Mirror");
    decoy->transform()->SetLocalPosition({2, 0, 0});
    decoy->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    auto* target = tw.world().CreateGameObject("Head");
    target->transform()->SetLocalPosition({0, 3, 0});
    auto* area = target->AddComponent<engine::BoxCollider2D>();
    area->size = {0.5f, 0.5f};
    engine::GameObject* action = Marker(tw.world(), "TowelOnHead", false);
    auto* show = tool.object->AddComponent<DrapToShowAction>();
    show->Target = area;
    show->MyAction = action;
    tw.Step();

    tw.Press({0, 0});
    tw.DragTo({2, 0}, 10);  // over something that is not the target
    EXPECT_FALSE(action->activeSelf());
    EXPECT_TRUE(tool.object->activeSelf());
    tw.DragTo({0, 3}, 10);
    tw.Step(2);
    EXPECT_TRUE(action->activeSelf());
    EXPECT_FALSE(tool.object->activeSelf());
    // The pointer is never released here. The tool hides while still held, so it must free the
    // drag lock and restore its place and sorting order without a release.
    EXPECT_TRUE(DrapItem::IsEnableDrag);
    EXPECT_EQ(tool.object->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(tool.picture->sortingOrder, kOrder);
}

TEST(BoxHelper, TheBoxFollowsItsObjectInAndOut) {
    TestWorld tw;
    auto* owner = tw.world().CreateGameObject("Basin");
    engine::GameObject* box = Marker(tw.world(), "BasinBox", false);
    owner->AddComponent<BoxHelper>()->box = box;
    tw.Step();
    EXPECT_TRUE(box->activeSelf());
    // No step runs between these calls and their checks: the box has to follow in the same call.
    owner->SetActive(false);
    EXPECT_FALSE(box->activeSelf());
    owner->SetActive(true);
    EXPECT_TRUE(box->activeSelf());
}

}  // namespace
}  // namespace salon::testing::tools
