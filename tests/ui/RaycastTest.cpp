/*
 * Checks which graphic the pointer hits when several could be under it. A test builds boxes on
 * canvases inside one scene build, then asks HitName for the name of the topmost hit at a point,
 * where "-" means nothing was hit. Canvas order decides first, then the order in which things are
 * drawn. The later tests take away a condition for being hit, or put a screen conversion between
 * the pointer and the scene.
 */
#include "platform/core/Log.hpp"
#include "tests/ui/UiScene.hpp"

namespace salon::testing::ui {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::World;

using Raycast = UiTest;

// The points are picked so that the candidates shrink one by one: (0, 0) lies in A, B and C, (20,
// 30) is above C, which ends at y 10, and (-30, 0) is left of B, which starts at -10.
TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
    world.scenes().Build([&](World&) {
        GameObject* canvas = MakeCanvas("canvas");
        MakeBox("A", canvas, {0, 0}, {100, 100});               // -50..50
        GameObject* b = MakeBox("B", canvas, {40, 0}, {100, 100});  // -10..90
        MakeBox("C", b, {-40, 0}, {20, 20});                   // child of B, around x = 0
    });
    EXPECT_EQ(HitName({0, 0}), "C") << "a child is drawn after its parent and the earlier sibling";
    EXPECT_EQ(HitName({20, 30}), "B") << "the later sibling covers the earlier one";
    EXPECT_EQ(HitName({-30, 0}), "A");
    EXPECT_EQ(HitName({200, 0}), "-");
}

TEST_F(Raycast, HigherCanvasIsOnTopWhateverTheCreationOrder) {
    world.scenes().Build([&](World&) {
        MakeBox("high", MakeCanvas("top", 5), {0, 0}, {50, 50});
        MakeBox("low", MakeCanvas("bottom", 0), {0, 0}, {50, 50});
        // This canvas is made before the one on the next line, so the box "earlier" sits on the
        // canvas made last and is the one expected at x = 100.
        MakeBox("later", MakeCanvas("same-as-bottom-but-later", 0), {100, 0}, {50, 50});
        MakeBox("earlier", MakeCanvas("earlier-zero", 0), {100, 0}, {50, 50});
    });
    EXPECT_EQ(HitName({0, 0}), "high");
    EXPECT_EQ(HitName({100, 0}), "earlier") << "between equal orders the canvas made later is on top";
}

TEST_F(Raycast, NestedCanvasSortsOnItsOwn) {
    world.scenes().Build([&](World&) {
        GameObject* outer = MakeCanvas("outer", 0);
        GameObject* popup = MakeCanvas("popup", 10, outer->transform());
        MakeBox("inPopup", popup, {0, 0}, {50, 50});
        // By sibling order this box would cover the popup; only the popup's own order of 10
        // against 0 keeps it on top.
        MakeBox("laterSibling", outer, {0, 0}, {50, 50});
    });
    EXPECT_EQ(HitName({0, 0}), "inPopup");
}

TEST_F(Raycast, NothingOutsideACanvasIsHit) {
    world.scenes().Build([&](World& w) {
        GameObject* loose = w.CreateGameObject("loose");
        MakeBox("looseChild", loose, {0, 0}, {50, 50});
    });
    EXPECT_EQ(HitName({0, 0}), "-");
}

struct OffCase {
    const char* what;
    std::function<void(World&, GameObject& top, GameObject& canvas)> switchOff;
    // "under" where only the top box drops out, "-" where the canvas does, since both boxes are on
    // it.
    const char* expected;
};

class RaycastIgnores : public UiTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(RaycastIgnores, WhatIsSwitchedOff) {
    GameObject* canvas = nullptr;
    GameObject* top = nullptr;
    world.scenes().Build([&](World&) {
        canvas = MakeCanvas("canvas");
        MakeBox("under", canvas, {0, 0}, {100, 100});
        top = MakeBox("top", canvas, {0, 0}, {100, 100});
    });
    // Makes sure the top box is hit beforehand, so that the later result is due to the switch. No
    // frame runs in between, so the change has to count at once, even for an object only marked by
    // Destroy.
    ASSERT_EQ(HitName({0, 0}), "top");
    GetParam().switchOff(world, *top, *canvas);
    EXPECT_EQ(HitName({0, 0}), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastIgnores,
    ::testing::Values(
        OffCase{"inactive object", [](World&, GameObject& top, GameObject&) { top.SetActive(false); }, "under"},
        OffCase{"disabled graphic",
                [](World&, GameObject& top, GameObject&) { top.GetComponent<engine::Graphic>()->SetEnabled(false); },
                "under"},
        OffCase{"not a raycast target",
                [](World&, GameObject& top, GameObject&) { top.GetComponent<engine::Graphic>()->raycastTarget = false; },
                "under"},
        OffCase{"being destroyed", [](World& w, GameObject& top, GameObject&) { w.Destroy(&top); }, "under"},
        OffCase{"disabled canvas",
                [](World&, GameObject&, GameObject& canvas) { canvas.GetComponent<engine::Canvas>()->SetEnabled(false); },
                "-"},
        OffCase{"inactive canvas", [](World&, GameObject&, GameObject& canvas) { canvas.SetActive(false); }, "-"}));

TEST_F(Raycast, GraphicWithoutRectSaysSoAndIsNeverHit) {
    Recorder capture;
    // Must come before the build, as the message is expected by the time the build returns.
    capture.CaptureLog();
    world.scenes().Build([&](World& w) {
        GameObject* canvas = MakeCanvas("canvas");
        w.CreateGameObject("bare", canvas->transform())->AddComponent<engine::Graphic>();
    });
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'bare'"));
    EXPECT_EQ(HitName({0, 0}), "-");
}

TEST_F(Raycast, PointerOverUIFollowsThePointerThroughTheScreenConversion) {
    auto convert = std::make_shared<engine::ScreenToWorld>();
    // Pointer x 1000 becomes 0, inside the box, and pointer x 0 becomes -1000, outside it. Without
    // the conversion both expectations would turn round.
    convert->convert = [](Vector2 s) { return Vector2{s.x - 1000, s.y}; };
    world.Provide<engine::ScreenToWorld>(convert);
    world.scenes().Build([&](World&) { MakeBox("box", MakeCanvas("canvas"), {0, 0}, {100, 100}); });

    Frame(false, {1000, 0});
    EXPECT_TRUE(events->IsPointerOverUI());
    Frame(false, {0, 0});
    EXPECT_FALSE(events->IsPointerOverUI());
}

}  // namespace
}  // namespace salon::testing::ui
