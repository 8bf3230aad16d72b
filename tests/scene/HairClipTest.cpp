/*
 * Drags a hair clip from the tray to the head and checks which of three objects is live at each
 * point: the prop, the worn clip and the target box on the head. SetUp reaches the tray stage and
 * finds all three through their parents, since the worn clip starts hidden. A drop on the target
 * swaps the prop for the worn clip, while a drop elsewhere sends the prop home. The remaining
 * tests hide the tray or lay a menu panel over the prop, to see that the clip then stays out of
 * play.
 */
#include <gtest/gtest.h>

#include "content/scenes/SalonScene.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

// Drops the depth, since presses and drags take a point in the plane.
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// The level with the tray out, as a child finds it after the combing.
class HairClipAtTheTray : public ::testing::Test {
protected:
    TestWorld tw;
    engine::World& w = tw.world();
    engine::GameObject* prop = nullptr;
    engine::GameObject* worn = nullptr;
    engine::GameObject* target = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
        ASSERT_TRUE(content::SkipToTheTray(w));
        tw.StepSeconds(0.5);
        prop = Under("Canvas", "Kep");
        worn = Under("Hair", "KepWorn");
        target = Under("Hair", "KepTarget");
        ASSERT_TRUE(prop && worn && target);
    }
    // Hidden objects are found through their parent.
    engine::GameObject* Under(const char* parent, const char* name) {
        // Only the parent is looked up by name in the world, so it must be active itself; the
        // child may be hidden.
        engine::GameObject* p = w.Find(parent);
        engine::Transform* t = p ? p->transform()->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // This is a local position under the prop's parent, so compare it with localPosition() and not
    // with position().
    engine::Vector3 Rest() const { return prop->GetComponent<DrapItem>()->positionDefaultToUse; }
};

TEST_F(HairClipAtTheTray, WaitsAboveTheTrayWithNothingWornYet) {
    EXPECT_TRUE(prop->activeInHierarchy());
    EXPECT_FALSE(worn->activeInHierarchy());
    EXPECT_TRUE(target->activeInHierarchy()) << "the head's box is live while the prop waits";
    const engine::Vector3 at = prop->transform()->position();
    EXPECT_GT(at.x, 1.5f) << "on the right";
    EXPECT_GT(at.y, -4.4f) << "above the tray";
    EXPECT_LT(at.y, -3.0f) << "at the bottom";
    // Taking 0.7 from the clip and adding 0.55 to the icon means their centres must lie more than
    // 1.25 apart.
    EXPECT_GT(at.x - 0.7f, w.Find("IconKeo")->transform()->position().x + 0.55f) << "clear of the scissors icon";
}

TEST_F(HairClipAtTheTray, DraggedOntoTheSideOfTheHeadItIsWorn) {
    tw.Press(Flat(prop->transform()->position()));
    tw.DragTo(Flat(target->transform()->position()), 12);
    // The clip is worn while the finger is still down: these checks come before the release, so
    // reaching the target is enough.
    tw.Step(2);
    EXPECT_TRUE(worn->activeInHierarchy());
    EXPECT_FALSE(prop->activeSelf()) << "the prop itself goes";
    EXPECT_FALSE(target->activeInHierarchy()) << "no stray box stays over the hair";
    // The flag is static and shared by every tool, so a clip that vanished in mid-drag without
    // restoring it would leave the others stuck.
    EXPECT_TRUE(DrapItem::IsEnableDrag) << "the other tools can be taken again";
    tw.Release();
    tw.Step();

    // When the tray goes away and comes back (around a cut), the worn clip stays and the prop stays gone.
    engine::GameObject* tray = w.Find("Canvas");
    tray->SetActive(false);
    tw.Step();
    tray->SetActive(true);
    tw.Step();
    EXPECT_TRUE(worn->activeInHierarchy());
    EXPECT_FALSE(prop->activeInHierarchy());
}

TEST_F(HairClipAtTheTray, DroppedElsewhereItGoesBackToRestAndNothingIsWorn) {
    const engine::Vector3 rest = Rest();
    struct Case {
        const char* where;
        engine::Vector2 drop;
    } cases[] = {{"on the face", {0, 0.6f}}, {"beside the head on the left", {-2.4f, 1.8f}}, {"on the floor", {-2.0f, -3.6f}}};
    // The cases share one world, so each starts from what the last one left. The wait after the
    // release lets the prop get home before the next press aims at it.
    for (const Case& c : cases) {
        tw.Press(Flat(prop->transform()->position()));
        tw.DragTo(c.drop, 12);
        EXPECT_NEAR(prop->transform()->position().x, c.drop.x, 0.05f) << c.where << ": it follows the finger";
        tw.Release();
        tw.StepSeconds(1.5);
        EXPECT_FALSE(worn->activeInHierarchy()) << c.where;
        EXPECT_TRUE(prop->activeInHierarchy()) << c.where;
        EXPECT_EQ(prop->transform()->localPosition(), rest) << c.where;
    }
}

TEST_F(HairClipAtTheTray, HiddenWithTheTraySoTheScissorsNeverMeetItsBox) {
    engine::GameObject* tray = w.Find("Canvas");
    tray->SetActive(false);
    tw.Step();
    EXPECT_FALSE(prop->activeInHierarchy());
    EXPECT_FALSE(target->activeInHierarchy());
    tray->SetActive(true);
    tw.Step();
    EXPECT_TRUE(prop->activeInHierarchy());
    EXPECT_TRUE(target->activeInHierarchy());
}

// An open menu panel lies over the clip: a finger on the panel chooses there and leaves the clip.
TEST_F(HairClipAtTheTray, APressOnAPanelOverItLeavesItWhereItIs) {
    auto* colours = w.FindObjectOfType<CreatColorClone>();
    ASSERT_NE(colours, nullptr);
    // ShowGui is a toggle: this call opens the panel and the same call further down closes it.
    colours->ShowGui();
    tw.StepSeconds(1.0);
    const engine::Vector3 rest = prop->transform()->position();
    // Along the panel and down to the floor, clear of the head, where it would be worn.
    tw.Press(Flat(rest));
    tw.DragTo({-2.0f, -4.0f}, 12);
    // Compared exactly, because a prop that never took the press should not have moved at all.
    EXPECT_EQ(prop->transform()->position(), rest) << "the panel took the press";
    tw.Release();
    colours->ShowGui();
    tw.StepSeconds(1.0);
    tw.Press(Flat(rest));
    tw.DragTo({-2.0f, -4.0f}, 12);
    EXPECT_NEAR(prop->transform()->position().x, -2.0f, 0.05f) << "with the panel gone it follows the finger";
    tw.Release();
}

}  // namespace
}  // namespace salon::testing::scene
