#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "tests/ui/UiDrawing.hpp"

namespace salon::testing::ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ScrollRect;
using engine::UIRect;
using engine::Vector2;
using engine::World;

// A tray 2 x 1 centred on the origin (x -1..1) scrolling a strip 6 wide whose left edge starts at the
// viewport's. Red icons 1 x 1 sit along the strip at 0.5, 2 and 5.5 from its left edge: the first
// in full view, the second half out of it, the third far out.
class ScrollClip : public DrawnUiTest {
protected:
    GameObject* area = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    GameObject* icons[3] = {};

    ScrollClip() {
        auto red = engine::Sprite::Create(std::make_shared<engine::Texture2D>(100, 100, Color{1, 0, 0, 1}));
        world.scenes().Build([&](World& w) {
            GameObject* canvas = MakeCanvas("canvas");
            area = MakeBox("area", canvas, {0, 0}, {2, 1});
            content = w.CreateGameObject("content", area->transform());
            auto* rect = content->AddComponent<UIRect>();
            rect->size = {6, 1};
            rect->pivot = {0, 0.5f};
            scroll = area->AddComponent<ScrollRect>();
            scroll->content = content->transform();
            const float at[] = {0.5f, 2, 5.5f};
            for (int i = 0; i < 3; ++i) {
                icons[i] = MakeBox("icon" + std::to_string(i), content, {at[i], 0}, {1, 1});
                icons[i]->AddComponent<engine::SpriteRenderer>()->sprite = red;
            }
        });
        scroll->SetHorizontalNormalizedPosition(0);
    }
    static bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f; }
    static bool IsBlack(Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }
};

TEST_F(ScrollClip, ContentIsDrawnOnlyInsideTheViewport) {
    const engine::Texture2D screen = Draw();
    EXPECT_TRUE(IsRed(At(screen, {-0.5f, 0})));   // icon0, in view
    EXPECT_TRUE(IsRed(At(screen, {0.75f, 0})));   // icon1, the part in view
    EXPECT_TRUE(IsBlack(At(screen, {1.25f, 0})));  // icon1, the part outside
    EXPECT_TRUE(IsBlack(At(screen, {1.75f, 0})));
}

TEST_F(ScrollClip, HiddenContentTakesNoPresses) {
    Draw();
    EXPECT_EQ(HitName({-0.5f, 0}), "icon0");
    EXPECT_EQ(HitName({0.75f, 0}), "icon1");
    EXPECT_EQ(HitName({1.25f, 0}), "-");  // icon1 is there, but cannot be seen
    // Scrolled to the end, the strip's far end is in view and its start is hidden.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(HitName({0.5f, 0}), "icon2");
    EXPECT_EQ(HitName({-3, 0}), "-");
    EXPECT_EQ(HitName({-0.9f, 0}), "area");  // the scroll area itself still takes the press
}

TEST_F(ScrollClip, TheClipFollowsTheScrollAndLetsGoOfWhatLeaves) {
    scroll->SetHorizontalNormalizedPosition(0.5f);  // icon1 now over -1.5..-0.5, across the left edge
    engine::Texture2D screen = Draw();
    EXPECT_TRUE(IsBlack(At(screen, {0.75f, 0}))) << "where icon1 was at the start";
    EXPECT_TRUE(IsBlack(At(screen, {-1.25f, 0})));
    EXPECT_TRUE(IsRed(At(screen, {-0.75f, 0})));

    // Taken off the tray, an icon is drawn whole wherever it is.
    icons[1]->transform()->SetParent(nullptr);
    screen = Draw();
    EXPECT_TRUE(IsRed(At(screen, {-1.25f, 0})));
}

TEST_F(ScrollClip, ADisabledScrollViewNoLongerClips) {
    scroll->SetEnabled(false);
    const engine::Texture2D screen = Draw();
    EXPECT_TRUE(IsRed(At(screen, {1.25f, 0})));
    EXPECT_EQ(HitName({1.25f, 0}), "icon1");
}

}  // namespace
}  // namespace salon::testing::ui
