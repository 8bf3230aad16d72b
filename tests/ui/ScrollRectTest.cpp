/*
 * Checks how a scroll view places its content and how drags move it. The tests set a normalized
 * position or play pointer frames, then read back the content's edge and the normalized position.
 * Horizontally, 0 puts the left edges together and 1 the right edges, so the content travels by
 * the width that does not fit. A drag reaches the scroll view through the event system, unless an
 * icon on the content handles drags itself.
 */
#include "platform/core/Log.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "tests/ui/UiScene.hpp"

namespace salon::testing::ui {
namespace {

using engine::GameObject;
using engine::ScrollRect;
using engine::UIRect;
using engine::Vector2;
using engine::World;

// A strip of content 300 wide behind a 100 x 50 viewport centred on the origin (x -50..50), starting
// with its left edge at the viewport's.
class ScrollView : public UiTest {
protected:
    GameObject* area = nullptr;
    GameObject* content = nullptr;
    UIRect* contentRect = nullptr;
    ScrollRect* scroll = nullptr;

    // The content is a child of the area and is linked inside the build, because a scroll view
    // still without content when the build ends reports it. The final call puts the content's left
    // edge at -50.
    void Build(Vector2 contentPivot = {0, 0.5f}, float contentWidth = 300) {
        world.scenes().Build([&](World& w) {
            GameObject* canvas = MakeCanvas("canvas");
            area = MakeBox("area", canvas, {0, 0}, {100, 50});
            content = w.CreateGameObject("content", area->transform());
            contentRect = content->AddComponent<UIRect>();
            contentRect->size = {contentWidth, 50};
            contentRect->pivot = contentPivot;
            scroll = area->AddComponent<ScrollRect>();
            scroll->content = content->transform();
        });
        scroll->SetHorizontalNormalizedPosition(0);
    }
    // Measured in the area's space, so the area's own scale does not show. Adding localMin makes
    // the result independent of the pivot: the 300 wide strip with its left edge at -150 sits at
    // local x -150 with pivot 0, but at 150 with pivot 1.
    float ContentLeft() const {
        return content->transform()->localPosition().x + contentRect->localMin().x;
    }
};

struct PlaceCase {
    Vector2 pivot;
    float normalized;
    float left;  // where the content's left edge lands
};

class ScrollViewPlacement : public ScrollView, public ::testing::WithParamInterface<PlaceCase> {};

// Reading back has to undo the placing for each pivot. With the left edge at -150, 100 of the 200
// hidden units have gone past the viewport's edge at -50, which gives 0.5.
TEST_P(ScrollViewPlacement, NormalizedPositionPlacesTheContentAndReadsBack) {
    const PlaceCase& c = GetParam();
    Build(c.pivot);
    scroll->SetHorizontalNormalizedPosition(c.normalized);
    EXPECT_FLOAT_EQ(ContentLeft(), c.left) << "pivot x " << c.pivot.x << ", n " << c.normalized;
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.normalized) << "pivot x " << c.pivot.x;
}

// 200 of the 300 are hidden: left edge at -50 - 200 * n, whatever the content's pivot.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollViewPlacement,
                         ::testing::Values(PlaceCase{{0, 0.5f}, 0, -50}, PlaceCase{{0, 0.5f}, 1, -250},
                                           PlaceCase{{0, 0.5f}, 0.25f, -100}, PlaceCase{{0.5f, 0.5f}, 1, -250},
                                           PlaceCase{{1, 0}, 0.5f, -150},
                                           // not clamped when set
                                           PlaceCase{{0, 0.5f}, 2, -450}, PlaceCase{{0.5f, 0.5f}, -0.5f, 50}));

// Build left the position at 0, so 0.5 can only come from looking at the transform, not from a
// remembered value.
TEST_F(ScrollView, ReadsWhereTheContentWasPutByHand) {
    Build();
    content->transform()->SetLocalPosition({-150, 0, 0});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollView, ScaledViewportMeasuresInTheContentsSpace) {
    Build();
    // In the world the viewport is now 200 wide, but in the content's space it is still 100, which
    // leaves 200 to scroll and the end at -50 - 200.
    area->transform()->SetLocalScale({2, 2, 1});  // the content scales with it: nothing changes in its space
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(ContentLeft(), -250);
}

// The content is 20 narrower than the viewport, so there is nothing to scroll. Applying 0.7 to
// that negative range would move the left edge to -36 instead of keeping it at -50.
TEST_F(ScrollView, ContentThatFitsSitsAtTheStart) {
    Build({0, 0.5f}, 80);
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(ContentLeft(), -50);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollView, DragScrollsByTheWorldMovementAndStopsAtTheEnds) {
    // Two screen pixels per world unit, origin shifted: only the movement counts.
    auto convert = std::make_shared<engine::ScreenToWorld>();
    // Screen x 200 becomes world 0 and 160 becomes -20, so the shift of 100 cancels out in the
    // movement while the factor of 0.5 stays.
    convert->convert = [](Vector2 s) { return Vector2{s.x * 0.5f - 100, s.y * 0.5f}; };
    world.Provide<engine::ScreenToWorld>(convert);
    Build();
    scroll->SetHorizontalNormalizedPosition(0.5f);  // left at -150

    Frame(true, {200, 0});  // world (0, 0)
    Frame(true, {160, 0});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(ContentLeft(), -170) << "40 px = 20 world units to the left";
    Frame(true, {140, 30});  // vertical movement is not scrolled
    EXPECT_FLOAT_EQ(ContentLeft(), -180);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 0);

    // World x is now -300, which would take the left edge from -150 to -450. A drag stops at -250,
    // unlike a position that is set, which may pass the ends.
    Frame(true, {-400, 0});  // far past the right end
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    Frame(true, {1200, 0});  // and far past the left
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    Frame(false, {1200, 0});
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollView, VerticalScrollsAlongY) {
    world.scenes().Build([&](World& w) {
        area = MakeBox("area", MakeCanvas("canvas"), {0, 0}, {50, 100});
        content = w.CreateGameObject("content", area->transform());
        contentRect = content->AddComponent<UIRect>();
        contentRect->size = {50, 400};
        scroll = area->AddComponent<ScrollRect>();
        scroll->content = content->transform();
        scroll->horizontal = false;
        scroll->vertical = true;
    });
    // Vertically 1 is the top: the content is 400 high around its middle, so its centre goes to
    // -150 to bring its top to 50.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y + contentRect->localMax().y, 50) << "tops together";
    Frame(true, {0, 0});
    // The 5 sideways must have no effect, as horizontal is off.
    Frame(true, {5, 20});
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, -130) << "from -150, up with the pointer";
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, 0);
}

// The pressed icon comes before the area behind it as the taker of the drag. It gets the whole
// movement from 10 to -30 as one delta of -40.
TEST_F(ScrollView, IconThatDragsItselfTakesTheDrag) {
    Build();
    Probe* icon = nullptr;
    world.scenes().Build([&](World&) { icon = Listen(MakeBox("icon", content, {50, 0}, {40, 40})); });  // x -20..20
    Frame(true, {10, 0});
    Frame(true, {-30, 0});
    Frame(false, {-30, 0});
    EXPECT_FLOAT_EQ(ContentLeft(), -50) << "the scroll view never saw the drag";
    EXPECT_THAT(icon->dragDeltas, ::testing::ElementsAre(Vector2{-40, 0}));
    EXPECT_EQ(ScrollRect::FindInParents(*icon->gameObject()), scroll);
}

TEST_F(ScrollView, IconMayHandTheDragOnToItsScrollView) {
    Build();
    Probe* icon = nullptr;
    world.scenes().Build([&](World&) { icon = Listen(MakeBox("icon", content, {50, 0}, {40, 40})); });
    // The icon takes the drag, so the scroll view hears of it only through these calls. All three
    // are passed on: the begin and the end are what the checks of dragging() below depend on.
    icon->on = [](Probe& self, std::string_view event, engine::PointerEventData& data) {
        ScrollRect* owner = ScrollRect::FindInParents(*self.gameObject());
        if (event == "BeginDrag") owner->OnBeginDrag(data);
        if (event == "Drag") owner->OnDrag(data);
        if (event == "EndDrag") owner->OnEndDrag(data);
    };
    Frame(true, {10, 0});
    Frame(true, {-30, 0});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(ContentLeft(), -90);
    Frame(false, {-30, 0});
    EXPECT_FALSE(scroll->dragging());
}

// ClickOnly takes no drags, so the drag goes up to the area. The icon scrolls along to x -50..-10
// and the release at -20 is still over it, so the missing click is due to the drag and not to
// leaving the icon.
TEST_F(ScrollView, IconThatOnlyClicksLetsTheAreaScrollAndIsNotClicked) {
    Build();
    world.scenes().Build(
        [&](World&) { MakeBox("icon", content, {50, 0}, {40, 40})->AddComponent<ClickOnly>()->rec = &rec; });
    Frame(true, {10, 0});
    Frame(true, {-20, 0});
    Frame(false, {-20, 0});
    EXPECT_FLOAT_EQ(ContentLeft(), -80);
    EXPECT_THAT(log, ::testing::IsEmpty());
}

TEST_F(ScrollView, MissingContentSaysSoAndDragsDoNothing) {
    Recorder capture;
    capture.CaptureLog();
    world.scenes().Build([&](World&) {
        area = MakeBox("area", MakeCanvas("canvas"), {0, 0}, {100, 50});
        scroll = area->AddComponent<ScrollRect>();
    });
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'area'"));
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    // Nothing is expected after these frames; the test only needs them to run through without
    // content.
    Frame(true, {0, 0});
    Frame(true, {-40, 0});
    Frame(false, {-40, 0});
}

}  // namespace
}  // namespace salon::testing::ui
