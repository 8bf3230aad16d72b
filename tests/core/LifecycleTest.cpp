/*
 * Probes write "label.Event" lines into the fixture's log, and the tests compare that log with the
 * exact sequence expected, so an extra callback fails a test just as a missing one does. Scenes
 * are put together inside Build, which holds back waking until its function returns; world.Step
 * then runs whole frames. Activation and enabling report at once, while Start, Update and
 * destruction wait for a Step. Clearing rec empties the log, which separates what the setup caused
 * from what the action under test causes.
 */
#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = CoreTest;

TEST_F(Lifecycle, AwakeEnableAtBuildStartBeforeFirstFixedUpdateAndUpdate) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) {
        a = Make("A");
        a->recordFixed = true;
        EXPECT_THAT(log, IsEmpty()) << "nothing wakes while the scene is being built";
    });
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable"));

    // A frame of 0.02 is expected to hold exactly one fixed step, run ahead of Update. Start comes
    // before the first fixed step and is not repeated in the second frame.
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                 "A.FixedUpdate", "A.Update"));
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnablesWithoutAwakeOrStartAgain) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    world.Step(0.1);
    rec.Clear();

    a->gameObject()->SetActive(false);
    EXPECT_THAT(log, ElementsAre("A.OnDisable"));
    // This frame must add nothing, since the object is inactive. The single Update expected below
    // belongs to the frame after reactivation.
    world.Step(0.1);
    a->gameObject()->SetActive(true);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnEnable", "A.Update"));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesWhenActivated) {
    GameObject* go = nullptr;
    world.scenes().Build([&](World& w) {
        go = w.CreateGameObject("A");
        // Still off when Build returns, so the end of the build does not wake it and Awake stays
        // owed until the first activation.
        go->SetActive(false);
        Record(go, "A");
    });
    Steps(2);
    EXPECT_THAT(log, IsEmpty());

    go->SetActive(true);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable")) << "at activation, not at the next frame";
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(Lifecycle, DeactivatedBeforeItsFirstFrameStartsOnceWhenBack) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    // Awake and OnEnable ran when Build returned, but no frame has passed, so Start is still owed.
    // The two inactive frames must neither run it nor lose it.
    a->gameObject()->SetActive(false);
    Steps(2);
    a->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update",
                                 "A.Update"));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotEnabledOrStartedUntilEnabled) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) {
        a = Make("A");
        // Done inside Build, so the behaviour is already disabled when waking comes. Awake needs
        // just an active object; OnEnable and Start also need the behaviour itself enabled.
        a->SetEnabled(false);
    });
    Steps(2);
    EXPECT_THAT(log, ElementsAre("A.Awake"));

    a->SetEnabled(true);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable"));
    world.Step(0.1);
    a->SetEnabled(false);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable"));
    EXPECT_TRUE(a->gameObject()->activeInHierarchy()) << "disabling a behaviour leaves its object active";
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateWakesThatFrameAndStartsBeforeItsFirstUpdate) {
    Probe* spawner = nullptr;
    world.scenes().Build([&](World&) { spawner = Make("S"); });
    spawner->stampFrames = true;
    spawner->on = [this](Probe& self, std::string_view event) {
        // Limits the hook to one frame; otherwise each Update of S would make another B.
        if (event != "Update" || self.world().time().frameCount != 2) return;
        // The flag is set after Make returns, yet Awake is expected with its stamp: B wakes later
        // in frame 2, not inside Make. Its Start and Update then wait for frame 3.
        Make("B")->stampFrames = true;
    };
    Steps(3);
    EXPECT_THAT(Only("B."), ElementsAre("B.Awake@2", "B.OnEnable@2", "B.Start@3", "B.Update@3"));
}

TEST_F(Lifecycle, AwakeThatSwitchesItsObjectOffStopsTheWakeThere) {
    GameObject* go = nullptr;
    world.scenes().Build([&](World& w) {
        go = w.CreateGameObject("O");
        // Behaviours wake one at a time in the order they were added, Awake then OnEnable, so
        // switching the object off in X's Awake cuts off X's own OnEnable and all of Y.
        Record(go, "X")->on = [](Probe& self, std::string_view event) {
            if (event == "Awake") self.gameObject()->SetActive(false);
        };
        Record(go, "Y");
    });
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("X.Awake"));

    // X has used up its Awake and goes straight to OnEnable, while Y, not reached the first time,
    // now gets both. Both Starts come before either Update.
    go->SetActive(true);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("X.Awake", "X.OnEnable", "Y.Awake", "Y.OnEnable", "X.Start", "Y.Start",
                                 "X.Update", "Y.Update"));
}

TEST_F(Lifecycle, OnEnableThatSwitchesItsObjectOffLeavesLaterBehavioursAsleep) {
    GameObject* go = nullptr;
    // Lets the second activation below go through: OnEnable fires again then, and without this
    // flag the hook would switch the object off once more.
    bool once = true;
    world.scenes().Build([&](World& w) {
        go = w.CreateGameObject("O");
        Record(go, "X")->on = [&once](Probe& self, std::string_view event) {
            if (event == "OnEnable" && once) {
                once = false;
                self.gameObject()->SetActive(false);
            }
        };
        Record(go, "Y");
    });
    // X had been enabled, so it gets its matching OnDisable; Y was never reached and reports
    // nothing, not even Awake.
    EXPECT_THAT(log, ElementsAre("X.Awake", "X.OnEnable", "X.OnDisable"));

    rec.Clear();
    go->SetActive(true);
    EXPECT_THAT(log, ElementsAre("X.OnEnable", "Y.Awake", "Y.OnEnable"));
}

// What each kind of object reports when destroyed.
struct DestroyCase {
    const char* name;
    // True makes an active object and runs one frame; false makes one that is inactive before its
    // probe is added and runs no frame before the destruction.
    bool stepFirst;
    bool deactivateFirst;
    std::vector<std::string> expected;
};

class LifecycleDestroy : public CoreTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(LifecycleDestroy, ReportsDisableThenDestroyAtTheEndOfTheFrame) {
    const DestroyCase& c = GetParam();
    GameObject* go = nullptr;
    if (c.stepFirst) {
        world.scenes().Build([&](World&) { go = Make("A")->gameObject(); });
        world.Step(0.1);
    } else {
        go = world.CreateGameObject("A");
        go->SetActive(false);
        // Added to an object that is already off, so it never wakes. That is why "NeverActive"
        // expects an empty list: OnDestroy is owed just to behaviours that had their Awake.
        Record(go, "A");
    }
    if (c.deactivateFirst) go->SetActive(false);
    // Drops the waking entries and, for "DeactivatedAfterWaking", the OnDisable from the line
    // above, so that case shows destruction does not report OnDisable a second time.
    rec.Clear();

    world.Destroy(go);
    EXPECT_THAT(log, IsEmpty()) << "destruction waits for the end of the frame";
    world.Step(0.1);
    EXPECT_EQ(log, c.expected);
    EXPECT_TRUE(world.objects().empty());
}

// The closing lambda turns the case name into the test's suffix, so the names must be unique and
// fit for a test name, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LifecycleDestroy,
    ::testing::Values(DestroyCase{"Active", true, false, {"A.OnDisable", "A.OnDestroy"}},
                      DestroyCase{"DeactivatedAfterWaking", true, true, {"A.OnDestroy"}},
                      DestroyCase{"NeverActive", false, false, {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(Lifecycle, ChildrenFollowTheirParentsActivation) {
    Probe* parent = nullptr;
    Probe* child = nullptr;
    Probe* hidden = nullptr;
    world.scenes().Build([&](World&) {
        parent = Make("P");
        child = Make("C", parent->transform());
        hidden = Make("H", parent->transform());
        // Off by its own flag, not just through its parent, so the parent's return must not wake
        // it.
        hidden->gameObject()->SetActive(false);
    });
    world.Step(0.1);
    rec.Clear();

    // The child's own flag is untouched by this: activeSelf stays true while activeInHierarchy,
    // which also depends on the parents, turns false.
    parent->gameObject()->SetActive(false);
    EXPECT_THAT(log, ElementsAre("P.OnDisable", "C.OnDisable"));
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    world.Step(0.1);

    parent->gameObject()->SetActive(true);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable", "P.Update", "C.Update"))
        << "a child switched off itself stays off and asleep";

    rec.Clear();
    // The first time this object is active in the hierarchy, hence Awake here although its parent
    // woke long before.
    hidden->gameObject()->SetActive(true);
    EXPECT_THAT(log, ElementsAre("H.Awake", "H.OnEnable"));
}

TEST_F(Lifecycle, ChildrenOfAnInactiveParentWakeWithIt) {
    GameObject* parent = nullptr;
    world.scenes().Build([&](World& w) {
        parent = w.CreateGameObject("P");
        parent->SetActive(false);
        Record(parent, "P");
        // The child's own flag is on, but the inactive parent keeps it asleep. Once the parent is
        // switched on, the parent wakes fully before the child does.
        Make("C", parent->transform());
    });
    world.Step(0.1);
    EXPECT_THAT(log, IsEmpty());

    parent->SetActive(true);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start",
                                 "P.Update", "C.Update"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    Probe* a = nullptr;
    GameObject* shelf = nullptr;
    world.scenes().Build([&](World& w) {
        a = Make("A");
        shelf = w.CreateGameObject("Shelf");
        shelf->SetActive(false);
    });
    world.Step(0.1);
    rec.Clear();

    // No Step lies between the two moves and their checks: SetParent itself works out the new
    // active state and reports the change before it returns.
    a->transform()->SetParent(shelf->transform());
    EXPECT_THAT(log, ElementsAre("A.OnDisable"));
    a->transform()->SetParent(nullptr);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnEnable"));
}

}  // namespace
}  // namespace salon::testing::core
