/*
 * Builds single tools in an empty world and checks their states apart from any level. Build runs
 * the tool factory inside the test world and hands back references to the object, its waker and
 * its hint. The small readers below it turn a tool's components into answers: whether it can be
 * taken, which animation state it is in and how it is tinted. The tests then let time pass, press
 * and drag, or start the pour, and compare those answers. The bottle test also reads the messages
 * sent, since the order of the drops and the ending matters there.
 */
#include <gtest/gtest.h>

#include "content/prefabs/SalonTool.hpp"
#include "content/prefabs/WashingTools.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

using content::SalonTool;
using content::SalonToolConfig;

// One resting place for all the tests, away from the origin, so that a drag to the origin is a
// clear move.
constexpr engine::Vector3 kRest{1, -3, 0};

struct Made {
    engine::Ref<engine::GameObject> object;
    engine::Ref<ActiveToPlay> waker;
    engine::Ref<engine::GameObject> hint;
};

// The scene builder lives only inside the callback, so the parts the tests need are copied out
// into m before it ends.
Made Build(TestWorld& tw, const SalonToolConfig& config) {
    Made m;
    tw.Build([&](engine::World& w) {
        content::SceneBuilder b(w);
        const SalonTool tool = content::MakeSalonTool(b, config);
        m = {tool.object, tool.waker, tool.hint};
    });
    return m;
}

bool Usable(const engine::GameObject& tool) {
    // A tool can be taken when its touch area is present and switched on; one without an area
    // counts as not usable.
    const auto* area = tool.GetComponent<engine::BoxCollider2D>();
    return area && area->enabled();
}
int State(const engine::GameObject& tool) { return tool.GetComponent<engine::Animator>()->GetInteger("state"); }
engine::Color Tint(const engine::GameObject& tool) { return tool.GetComponent<engine::SpriteRenderer>()->color; }

// What a child sees of a tool: asleep ones are dim, still and cannot be taken; awake ones wiggle
// under a tapping hand; tools that come into play slide up into place first.
TEST(SalonTool, AsleepAwakeOrArrivingAsConfigured) {
    struct Case {
        const char* what;
        bool awake;
        float appearFrom;
        float startY;          // where it is made
        bool usableAtOnce;
        bool usableAfterArrival;
    } cases[] = {
        {"awake", true, 0, kRest.y, true, true},
        {"asleep", false, 0, kRest.y, false, false},
        {"arriving", true, 2, kRest.y - 2, false, true},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        SalonToolConfig config;
        config.name = "Tool";
        config.rest = kRest;
        config.sprite = "tools/comb";
        config.awake = c.awake;
        config.appearFrom = c.appearFrom;
        Made m = Build(tw, config);
        tw.Step();
        ASSERT_TRUE(m.object) << c.what;
        // The tolerance is wide here because an arriving tool may already have slid a little in
        // the first frame. After the arrival the check tightens to 1e-4.
        EXPECT_NEAR(m.object->transform()->position().y, c.startY, 0.1f) << c.what;
        EXPECT_EQ(Usable(*m.object), c.usableAtOnce) << c.what;
        EXPECT_EQ(m.hint->activeSelf(), c.usableAtOnce) << c.what;
        // Compares two truths: the dim tint must be there exactly when the tool was made asleep,
        // so the arriving case also proves that it is not dim.
        EXPECT_EQ(engine::Color::Same(Tint(*m.object), content::kAsleepTint), !c.awake) << c.what;
        EXPECT_EQ(m.object->GetComponent<DrapItem>()->positionDefaultToUse, kRest) << c.what;

        tw.StepSeconds(content::kToolAppearSeconds + 0.1);
        EXPECT_NEAR(m.object->transform()->position().y, kRest.y, 1e-4f) << c.what;
        EXPECT_EQ(Usable(*m.object), c.usableAfterArrival) << c.what;
        EXPECT_EQ(m.hint->activeSelf(), c.usableAfterArrival) << c.what;
        EXPECT_EQ(State(*m.object), c.usableAfterArrival ? content::kToolWiggle : content::kToolStill) << c.what;
    }
}

TEST(SalonTool, AnAsleepToolWakesWhenToldAndCanThenBePickedUp) {
    TestWorld tw;
    SalonToolConfig config;
    config.name = "Comb";
    config.rest = kRest;
    config.sprite = "tools/comb";
    config.awake = false;
    Made m = Build(tw, config);
    tw.Step();
    // The same press and drag are repeated after the waking, so the waking is what makes the
    // difference between the two outcomes.
    tw.Press({kRest.x, kRest.y});
    tw.DragTo({0, 0});
    EXPECT_NEAR(m.object->transform()->position().y, kRest.y, 1e-4f) << "an asleep tool stays put";
    tw.Release();
    tw.Step();

    m.waker->Active();
    tw.Step();
    EXPECT_TRUE(engine::Color::Same(Tint(*m.object), engine::Color::White()));
    EXPECT_EQ(State(*m.object), content::kToolWiggle);
    EXPECT_TRUE(m.hint->activeSelf());
    tw.Press({kRest.x, kRest.y});
    tw.DragTo({0, 0});
    EXPECT_NEAR(m.object->transform()->position().x, 0, 1e-3f) << "awake, it follows the finger";
    EXPECT_FALSE(m.hint->activeSelf()) << "the hint goes while the tool is held";
    tw.Release();
}

// The pouring clip: one drop call per drop while the bottle tips along the head, then it lands
// home and only then says it is done, so the bottle's own "Done" finds it at rest.
TEST(SalonTool, ABottlePoursEachDropThenLandsHomeAndIsDone) {
    TestWorld tw;
    content::BottleConfig config;
    config.tool.name = "Bottle";
    config.tool.rest = kRest;
    config.tool.sprite = "tools/shampoo";
    config.pourSprite = "tools/shampoo_pour";
    config.dropMethod = "ShowDrop";
    // Three drops must give exactly three "Bottle.ShowDrop" messages, the name being the object's
    // and the method's joined by a dot.
    config.drops = 3;
    config.pourFrom = {1, 3, 0};
    config.pourTo = {-1, 3, 0};
    engine::Ref<engine::GameObject> bottle;
    engine::Ref<engine::Animator> animator;
    tw.Build([&](engine::World& w) {
        content::SceneBuilder b(w);
        const SalonTool made = content::MakeBottle(b, config);
        bottle = made.object;
        animator = made.animator;
    });
    tw.Step();
    // Setting the state directly starts the pour without a drag to the head.
    animator->SetInteger("state", content::kToolPour);
    tw.StepSeconds(0.3);
    EXPECT_GT(bottle->transform()->position().y, 2.9f) << "it pours from above the head";
    EXPECT_EQ(bottle->GetComponent<engine::SpriteRenderer>()->sprite->name, "tools/shampoo_pour");
    // With the 0.3 s above, this is long enough for the whole pour and the way home.
    tw.StepSeconds(3);
    const Recorder& r = tw.recorder();
    EXPECT_EQ(r.Count(Recorder::Kind::Message, "Bottle.ShowDrop"), 3);
    EXPECT_EQ(r.Count(Recorder::Kind::Message, "Bottle.Done"), 1);
    const auto& sent = tw.sentMessages();
    ASSERT_FALSE(sent.empty());
    // The counts alone say nothing about order; the last message being the ending shows that no
    // drop came after it.
    EXPECT_EQ(sent.back(), "Bottle.Done") << "done after the last drop";
    // An exact match: the bottle must land on its resting place, not merely near it.
    EXPECT_EQ(bottle->transform()->position(), kRest);
    EXPECT_EQ(bottle->GetComponent<engine::SpriteRenderer>()->sprite->name, "tools/shampoo");
}

}  // namespace
}  // namespace salon::testing::scene
