/*
 * Checks which object receives each pointer event, and in what order, as a pointer presses, drags,
 * crosses and releases over canvas boxes. Frame feeds the samples of one frame, and probes on the
 * boxes write lines such as "A.Down" to a shared log that is compared with an exact sequence.
 * Clearing the recorder in between isolates the events of the next frames. Later tests remove,
 * disable or block objects in the middle of this flow and then tap again to see that the pointer
 * still works.
 */
#include "platform/core/Log.hpp"
#include "platform/input/Modal.hpp"
#include "platform/input/PointerPicker.hpp"
#include "tests/ui/UiScene.hpp"

namespace salon::testing::ui {
namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two boxes side by side: A over x -50..50, B over x 50..150, both 100 high around y = 0.
class PointerEvents : public UiTest {
protected:
    GameObject* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Probe* pa = nullptr;
    Probe* pb = nullptr;

    // A and B share the edge at x = 50, so a move from 40 to 60 leaves one and enters the other
    // with no gap. The canvas gets no probe here, so events that bubble past a box leave no line.
    void SetUp() override {
        world.scenes().Build([&](World&) {
            canvas = MakeCanvas("canvas");
            a = MakeBox("A", canvas, {0, 0}, {100, 100});
            b = MakeBox("B", canvas, {100, 0}, {100, 100});
            pa = Listen(a);
            pb = Listen(b);
        });
    }
};

TEST_F(PointerEvents, TapEntersPressesReleasesClicksAndLeaves) {
    Frame(true, {0, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down"));
    Frame(true, {0, 0});
    Frame(false, {0, 0});
    // The release frame sends Up, then Click, then Exit. The exit comes although the pointer has
    // not moved, because a lifted pointer is over nothing.
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(PointerEvents, TapWithinOneFrameStillClicks) {
    // Both samples belong to one frame. Looking at the last sample alone would miss the press, so
    // each has to be handled in turn.
    Frame({{true, {0, 0}}, {false, {0, 0}}});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(PointerEvents, WobbleBelowTheThresholdIsStillATap) {
    Frame(true, {0, 0});
    Frame(true, {6, 6});  // 8.5 px
    Frame(false, {6, 6});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(PointerEvents, DragPastTheThresholdReportsEachFramesMovementAndNoClick) {
    // Starting at -40 leaves room to drag a long way to the right without crossing A's edge at 50.
    Frame(true, {-40, 0});
    Frame(true, {-35, 0});  // under the threshold: nothing yet
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down"));
    Frame(true, {-20, 0});
    Frame(true, {-20, 0});  // standing still: no drag event
    Frame(true, {-10, 10});
    rec.Clear();
    Frame(false, {0, 10});  // the release frame's own movement is dragged before the end

    EXPECT_THAT(log, ElementsAre("A.Drag", "A.Up", "A.EndDrag", "A.Exit"));
    // Clearing the recorder emptied the log but not the probe's own lists, so all three drags are
    // here: -35 to -20 gives 15, then (10, 10), then the release frame's (10, 0). The frame that
    // stood still added none.
    ASSERT_EQ(pa->dragDeltas.size(), 3u);
    EXPECT_EQ(pa->dragDeltas[0], (Vector2{15, 0})) << "the first drag carries its own frame, not the way from the press";
    EXPECT_EQ(pa->dragDeltas[1], (Vector2{10, 10}));
    EXPECT_EQ(pa->dragDeltas[2], (Vector2{10, 0}));
    EXPECT_THAT(pa->dragFlags, ElementsAre(true, true, true));
    EXPECT_EQ(pb->dragDeltas.size(), 0u);
}

// A steady finger: every drag event, the first included, reports exactly one frame's step, however
// many frames it took to pass the threshold.
TEST_F(PointerEvents, SteadyDragReportsTheSameStepFromTheFirstEvent) {
    const struct {
        Vector2 step;
        size_t framesBelowThreshold;
    } cases[] = {{{1, 4}, 2}, {{3, 7}, 1}, {{-12, 0}, 0}, {{0.5f, -2}, 4}};
    for (const auto& c : cases) {
        pa->dragDeltas.clear();
        Vector2 at{-40, 0};
        Frame(true, at);
        // The {-12, 0} case runs from -40 to -112, well off A's left edge, and A must still get
        // every drag.
        for (int f = 0; f < 6; ++f) Frame(true, at = at + c.step);
        const size_t drags = 6 - c.framesBelowThreshold;
        ASSERT_EQ(pa->dragDeltas.size(), drags) << c.step.x << "," << c.step.y;
        for (const Vector2& d : pa->dragDeltas) EXPECT_EQ(d, c.step) << c.step.x << "," << c.step.y;
        // Ends the press so that the next case starts with a new one and measures its threshold
        // from there.
        Frame(false, at);
    }
}

// Several samples inside one frame: the frame's delta is its whole movement, whatever the path.
TEST_F(PointerEvents, OneFramesDeltaIsItsNetMovement) {
    Frame(true, {-40, 0});
    Frame(true, {-28, 0});
    Frame({{true, {-20, 30}}, {true, {-25, 3}}});
    ASSERT_EQ(pa->dragDeltas.size(), 2u);
    // The frame before ended at (-28, 0) and this one ends at (-25, 3), so the delta is (3, 3).
    // The detour through (-20, 30) must not show.
    EXPECT_EQ(pa->dragDeltas[1], (Vector2{3, 3}));
}

TEST_F(PointerEvents, BeginDragComesOnceBeforeTheFirstDrag) {
    Frame(true, {-40, 0});
    Frame(true, {-20, 0});
    Frame(true, {-10, 0});
    Frame(false, {-10, 0});
    // The frame that passes the threshold sends BeginDrag and a Drag together. The release frame
    // does not move, so it adds no third Drag, and Up comes before EndDrag.
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "A.EndDrag",
                                 "A.Exit"));
}

TEST_F(PointerEvents, ThresholdIsConfigurable) {
    events->dragThreshold = 30;
    Frame(true, {-40, 0});
    // With the default threshold this move would drag, as 12 px already does in the steady drag
    // cases.
    Frame(true, {-15, 0});  // 25 px
    Frame(false, {-15, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(PointerEvents, MovingOutWhilePressedExitsBeforeTheDragAndDoesNotClick) {
    Frame(true, {40, 0});
    rec.Clear();
    // A move of 20 px does two things in one frame: it crosses the edge at 50 and passes the drag
    // threshold. The crossing has to be reported first.
    Frame(true, {60, 0});
    EXPECT_THAT(log, ElementsAre("A.Exit", "B.Enter", "A.BeginDrag", "A.Drag"))
        << "the drag stays with the object pressed";
    rec.Clear();
    Frame(false, {60, 0});
    // Up and EndDrag go to A, which was pressed, while Exit goes to B, which the pointer was over.
    EXPECT_THAT(log, ElementsAre("A.Up", "A.EndDrag", "B.Exit"));
}

TEST_F(PointerEvents, ReleaseOverAnotherObjectClicksNeither) {
    pa->SetEnabled(false);  // A only clicks now, so the move is no drag
    // With its probe off, A can record nothing but a click, so no A line at all means that the
    // release over B cancelled it. B was not pressed and gets no click either.
    auto* clickA = a->AddComponent<ClickOnly>();
    clickA->rec = &rec;
    Frame(true, {40, 0});
    Frame(true, {60, 0});
    Frame(false, {60, 0});
    EXPECT_THAT(log, ElementsAre("B.Enter", "B.Exit"));
}

TEST_F(PointerEvents, PressOnNothingSendsNothing) {
    Frame(true, {0, 500});
    Frame(true, {0, 0});  // sliding onto A afterwards enters it, but never presses it
    Frame(false, {0, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Exit"));
}

TEST_F(PointerEvents, MovingAmongChildrenOfTheEnteredParentDoesNotLeaveIt) {
    GameObject* panel = nullptr;
    world.scenes().Build([&](World&) {
        panel = MakeBox("panel", canvas, {0, 300}, {200, 100});
        Listen(panel);
        Listen(MakeBox("left", panel, {-50, 0}, {100, 100}));
        Listen(MakeBox("right", panel, {50, 0}, {100, 100}));
    });
    // A threshold this large keeps the 100 px move from becoming a drag, which leaves only the
    // crossings to check.
    events->dragThreshold = 1000;
    Frame(true, {-50, 300});
    Frame(true, {50, 300});
    Frame(false, {50, 300});
    // Enter runs from the inner box outwards. Going from left to right sends no panel line, since
    // panel holds both; it is left only at the release. Up goes back to left, where the press
    // began.
    EXPECT_THAT(log, ElementsAre("left.Enter", "panel.Enter", "left.Down", "left.Exit", "right.Enter",
                                 "left.Up", "right.Exit", "panel.Exit"));
}

// ---------------------------------------------------------------- bubbling

TEST_F(PointerEvents, EventsBubbleToTheFirstParentThatHandlesThem) {
    GameObject* icon = nullptr;
    world.scenes().Build([&](World&) {
        icon = MakeBox("icon", a, {0, 0}, {20, 20});  // handles nothing
    });
    Frame(true, {0, 0});
    // At x = 30 the pointer has left the icon, which ends at 10, but is still over A. A must
    // therefore see no Exit before the release.
    Frame(true, {30, 0});
    Frame(false, {30, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag", "A.Exit"));
    EXPECT_EQ(pa->dragDeltas.at(0), (Vector2{30, 0}));
}

TEST_F(PointerEvents, EachKindStopsAtItsOwnFirstHandler) {
    world.scenes().Build([&](World&) {
        GameObject* icon = MakeBox("icon", a, {0, 0}, {20, 20});
        // The icon handles clicks and nothing else, so each event has to look for its handler
        // separately rather than settle on one object for the whole press.
        icon->AddComponent<ClickOnly>()->rec = &rec;
    });
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "icon.Click", "A.Exit"))
        << "the click stops at the icon, the rest goes on to A";
}

TEST_F(PointerEvents, ChildHandlerKeepsTheEventFromTheParent) {
    world.scenes().Build([&](World&) { Listen(MakeBox("icon", a, {0, 0}, {20, 20})); });
    Frame(true, {0, 0});
    Frame(true, {30, 0});
    Frame(false, {30, 0});
    std::vector<std::string> parent;
    // Keeps the lines that begin with "A."; rfind with position 0 can match at the start only.
    std::copy_if(log.begin(), log.end(), std::back_inserter(parent),
                 [](const std::string& line) { return line.rfind("A.", 0) == 0; });
    EXPECT_THAT(parent, ElementsAre("A.Enter", "A.Exit")) << "only the crossing reaches the parent";
    // The press became a drag, so the icon gets no click, just as a box without a parent handler
    // would not.
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("icon.Click")));
    EXPECT_THAT(log, ::testing::Contains("icon.EndDrag"));
}

TEST_F(PointerEvents, DisabledHandlerIsPassedOver) {
    Probe* iconProbe = nullptr;
    world.scenes().Build([&](World&) { iconProbe = Listen(MakeBox("icon", a, {0, 0}, {20, 20})); });
    iconProbe->SetEnabled(false);
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

// ---------------------------------------------------------------- handlers that remove things

struct RemovalCase {
    const char* event;   // the handler that removes its own object
    bool destroy;        // destroy, or switch off
    // The exact log of the gesture below, cut off right after the event whose handler removes A.
    std::vector<std::string> expected;
};

class PointerEventsRemoval : public PointerEvents, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PointerEventsRemoval, ObjectRemovedInItsOwnHandlerGetsNothingMore) {
    const RemovalCase& c = GetParam();
    // The probe logs an event before this handler acts on it, so the removing event is itself the
    // last line expected.
    pa->on = [&](Probe& self, std::string_view event, PointerEventData&) {
        if (event != c.event) return;
        if (c.destroy) self.world().Destroy(self.gameObject());
        else self.gameObject()->SetActive(false);
    };
    Frame(true, {-40, 0});
    Frame(true, {-20, 0});
    Frame(true, {-10, 0});
    Frame(false, {-10, 0});
    // Left alone, the gesture gives Enter, Down, BeginDrag, Drag, Drag, Up, EndDrag, Exit. Removal
    // on Drag happens at the first one, so the second is missing too; removal on Up loses just
    // EndDrag and Exit.
    EXPECT_EQ(log, c.expected);

    // The pointer goes on working over what is left.
    rec.Clear();
    // B was not involved in the removal, so a normal tap on it shows that no press or hover of the
    // removed A is left behind.
    Tap({100, 0});
    EXPECT_THAT(log, ElementsAre("B.Enter", "B.Down", "B.Up", "B.Click", "B.Exit"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerEventsRemoval,
    ::testing::Values(RemovalCase{"Enter", true, {"A.Enter"}},
                      RemovalCase{"Down", true, {"A.Enter", "A.Down"}},
                      RemovalCase{"BeginDrag", true, {"A.Enter", "A.Down", "A.BeginDrag"}},
                      RemovalCase{"Drag", true, {"A.Enter", "A.Down", "A.BeginDrag", "A.Drag"}},
                      RemovalCase{"Up", true, {"A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up"}},
                      RemovalCase{"Down", false, {"A.Enter", "A.Down"}},
                      RemovalCase{"Drag", false, {"A.Enter", "A.Down", "A.BeginDrag", "A.Drag"}}),
    [](const ::testing::TestParamInfo<RemovalCase>& param) {
        // GoogleTest needs a distinct name for each case. Down and Drag occur twice, and the
        // prefix for destroying or switching off tells them apart.
        return std::string(param.param.destroy ? "DestroyedOn" : "SwitchedOffOn") + param.param.event;
    });

TEST_F(PointerEvents, TapThatDestroysItsObjectOnClickLeavesTheNextTapToWhatIsBeneath) {
    GameObject* under = nullptr;
    world.scenes().Build([&](World&) {
        under = MakeBox("under", canvas, {0, 200}, {100, 100});
        Listen(under);
        // Made after under at the same place, so it is drawn on top and takes the first tap.
        GameObject* over = MakeBox("over", canvas, {0, 200}, {100, 100});
        Listen(over)->on = [](Probe& self, std::string_view event, PointerEventData&) {
            if (event == "Click") self.world().Destroy(self.gameObject());
        };
    });
    Tap({0, 200});
    Tap({0, 200});
    // There is no "over.Exit": the object destroyed itself in Click and gets nothing more. By the
    // second tap it is gone and under is hit.
    EXPECT_THAT(log, ElementsAre("over.Enter", "over.Down", "over.Up", "over.Click", "under.Enter", "under.Down",
                                 "under.Up", "under.Click", "under.Exit"));
}

// ---------------------------------------------------------------- who owns the press

TEST_F(PointerEvents, WhileAModalIsOpenOnlyItsObjectsAreHit) {
    GameObject* modal = nullptr;
    world.scenes().Build([&](World&) {
        modal = MakeCanvas("modal", -1);  // drawn under the canvas: the modal wins all the same
        Listen(MakeBox("K", modal, {0, 300}, {100, 100}));
        modal->AddComponent<engine::Modal>();
    });
    // This tap on A must leave no line, which is why the expected log starts with K.
    Tap({0, 0});
    Tap({0, 300});
    EXPECT_THAT(log, ElementsAre("K.Enter", "K.Down", "K.Up", "K.Click", "K.Exit"));
    // Switching the modal's object off, without destroying it, is enough to give the canvas its
    // taps back.
    modal->SetActive(false);
    rec.Clear();
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(PointerEvents, APressTheUiLosesToACaptureEndsWithoutARelease) {
    GameObject* hand = world.CreateGameObject("hand");
    pa->on = [&](Probe&, std::string_view event, PointerEventData&) {
        // The picker hands the press to hand in the middle of the frame that starts the drag. The
        // Drag of that frame still arrives after BeginDrag.
        if (event == "BeginDrag") world.Get<engine::PointerPicker>()->Capture(*hand);
    };
    Frame(true, {-40, 0});
    Frame(true, {-20, 0});
    Frame(false, {-20, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.EndDrag", "A.Exit"))
        << "the drag ends, and no up or click follows";
    // The capture must not outlive the press: once the pointer is up, nobody owns it.
    EXPECT_EQ(world.Get<engine::PointerPicker>()->pressOwner(), nullptr);
}

TEST(PointerEventsWithoutInput, SaysSoOnceAndSendsNothing) {
    Recorder capture;
    // Capturing starts before Install and the steps, so the count below covers all of them.
    capture.CaptureLog();
    World world;
    engine::EventSystem::Install(world);
    EXPECT_EQ(&engine::EventSystem::Install(world), world.Get<engine::EventSystem>()) << "installed once";
    world.Step(0.1);
    world.Step(0.1);
    // Two steps without an Input would give two messages if the system complained every frame; one
    // is expected.
    EXPECT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "no Input"));
}

}  // namespace
}  // namespace salon::testing::ui
