#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SalonScene.hpp"
#include "game/dressup/CreatClone.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

// The first salon, driven through the pointer only: the finger goes down on the scissors icon in
// the tray and moves by a fixed number of pixels a frame, as a child's finger does.
class TrayFlick : public ::testing::Test {
protected:
    TestWorld tw;
    engine::GameObject* icon = nullptr;
    engine::GameObject* scissors = nullptr;
    engine::ScrollRect* tray = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        ASSERT_TRUE(content::SkipToTheTray(tw.world()));
        tw.Step();
        icon = tw.world().Find("IconKeo");
        ASSERT_NE(icon, nullptr);
        scissors = icon->GetComponent<CreatClone>()->Clone.Get();
        ASSERT_NE(scissors, nullptr);
        tray = engine::ScrollRect::FindInParents(*icon);
        ASSERT_NE(tray, nullptr);
    }
    void Flick(engine::Vector2 pixelsPerFrame, int frames) {
        const engine::Vector3 at = icon->transform()->position();
        tw.Press({at.x, at.y});
        tw.DragBy(pixelsPerFrame, frames);
        tw.Step(2);  // the object comes out when the events are handled
    }
};

TEST_F(TrayFlick, UpwardFlicksBringTheScissorsOutEveryTime) {
    const struct {
        engine::Vector2 step;
        int frames;
        const char* what;
    } cases[] = {
        {{1, 4}, 8, "a slow steady flick, 1 px aside for 4 up"},
        {{3, 7}, 3, "a short flick drifting sideways"},
        {{-4, 9}, 3, "drifting the other way"},
        {{0, 12}, 2, "straight up and quick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Flick(c.step, c.frames);
        EXPECT_TRUE(scissors->activeSelf());
        EXPECT_FALSE(icon->activeSelf()) << "the icon leaves the tray with its tool";
        tw.Release();
    }
}

TEST_F(TrayFlick, SidewaysDragScrollsTheTrayAndLeavesTheScissors) {
    for (const engine::Vector2 step : {engine::Vector2{6, 1}, engine::Vector2{-6, 2}, engine::Vector2{8, 5}}) {
        SCOPED_TRACE(std::to_string(step.x) + "," + std::to_string(step.y));
        SetUp();
        // The salon's tray holds more icons than fit: a little way along, either way shows.
        tray->SetHorizontalNormalizedPosition(0.1f);
        // Keep the scissors in view at that place, so the drag starts on them.
        ASSERT_TRUE(tray->ViewportContains({icon->transform()->position().x, icon->transform()->position().y}));
        Flick(step, 6);
        EXPECT_FALSE(scissors->activeSelf());
        EXPECT_TRUE(icon->activeSelf());
        if (step.x > 0) {
            EXPECT_LT(tray->horizontalNormalizedPosition(), 0.1f) << "a drag to the right moves toward 0";
        } else {
            EXPECT_GT(tray->horizontalNormalizedPosition(), 0.1f);
        }
        tw.Release();
    }
}

// The same decision for one frame's step, at the edges that matter.
TEST(FlickStep, UpAndNearlyVerticalCounts) {
    const struct {
        float dx, dy;
        bool up;
    } cases[] = {
        {1, 4, true},  {2, 3.5f, true}, {3, 4, false},  {0, 3, false}, {5, 10, true},
        {-5, 10, true}, {6, 10, false}, {0, -8, false}, {-3, 4, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CreatClone::IsFlickUp(c.dx, c.dy), c.up) << c.dx << "," << c.dy;
}

TEST_F(TrayFlick, SwipesAlongTheRowStopAtItsEndsWithAnIconInView) {
    engine::GameObject* last = tw.world().Find("IconVuongmien");
    ASSERT_NE(last, nullptr);
    auto inView = [&](engine::GameObject* o) {
        const engine::Vector3 at = o->transform()->position();
        return tray->ViewportContains({at.x, at.y});
    };
    EXPECT_FALSE(inView(last)) << "the row holds more than fits";
    // Whole-screen swipes over the icons, far more than the row needs, first left, then right.
    for (const float step : {-24.0f, 24.0f}) {
        for (int swipe = 0; swipe < 5; ++swipe) {
            tw.Press({0.5f, -5.2f});
            tw.DragBy({step, 0}, 30);
            tw.Release();
            tw.Step();
        }
        EXPECT_FLOAT_EQ(tray->horizontalNormalizedPosition(), step < 0 ? 1.0f : 0.0f);
        EXPECT_TRUE(inView(step < 0 ? last : icon));
    }
}

}  // namespace
}  // namespace salon::testing::game
