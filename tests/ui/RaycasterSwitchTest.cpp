/*
 * Switches the event system's raycaster off and on around taps and drags on one box, and reads the
 * order of events from the log that Listen fills.
 */
#include "tests/ui/UiScene.hpp"

namespace salon::testing::ui {
namespace {

using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One box over x -50..50, y -50..50.
class RaycasterSwitch : public UiTest {
protected:
    GameObject* box = nullptr;

    void SetUp() override {
        world.scenes().Build([&](World&) {
            box = MakeBox("A", MakeCanvas("canvas"), {0, 0}, {100, 100});
            Listen(box);
        });
    }
};

TEST_F(RaycasterSwitch, OffTheUiTakesNoPressesAndOnAgainItDoes) {
    events->raycasterEnabled = false;
    Tap({0, 0});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(HitName({0, 0}), "-");
    Frame(true, {0, 0});
    EXPECT_FALSE(events->IsPointerOverUI());
    Frame(false, {0, 0});

    events->raycasterEnabled = true;
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

// The pointer stays within the box at x = 30, so the Exit comes from the switch and not from the
// movement. The drag begun earlier still gets its Drag, Up and EndDrag.
TEST_F(RaycasterSwitch, SwitchedOffMidDragTheDragStillEndsButNothingClicks) {
    Frame(true, {0, 0});
    Frame(true, {20, 0});
    events->raycasterEnabled = false;
    Frame(true, {30, 0});
    Frame(false, {30, 0});
    EXPECT_THAT(log, ElementsAre("A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.Exit", "A.Drag", "A.Up",
                                 "A.EndDrag"));
}

}  // namespace
}  // namespace salon::testing::ui
