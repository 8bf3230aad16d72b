/*
 * Checks how a tray icon turns a drag into either a launched tool or a scroll, and how a sorting
 * helper places and removes its object. The icon's handlers are called directly with hand-made
 * events, so no pointer routing is involved. A press arms the icon, leaving it disarms it, and a
 * drag step then decides by its direction; while the static Target::IsShow is up, all three are
 * ignored. The sorting test needs no such sequence, only a build and the passing of time.
 */
#include <gtest/gtest.h>

#include "content/prefabs/ToolTray.hpp"
#include "game/dressup/CreatClone.hpp"
#include "game/dressup/SortingLayer.hpp"
#include "game/level/Target.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

class CreatCloneTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* tool = nullptr;
    engine::ScrollRect* scroll = nullptr;
    CreatClone* clone = nullptr;

    // Also called directly between table rows, so it sets every pointer to a newly built tray and
    // lowers the flag each time.
    void SetUp() override {
        Target::IsShow = false;
        tw.Build([&](engine::World& w) {
            salon::content::SceneBuilder b(w);
            salon::content::ToolTrayConfig config;
            config.at = {0, -5, 0};
            // The icon sits at depth 3 while a launched tool is expected at depth 0, so the two
            // can be told apart.
            config.iconAt = {1.5f, -5, 3};
            config.contentWidth = 14.4f;  // twice the window: room to scroll
            const salon::content::ToolTray tray = salon::content::MakeToolTray(b, config);
            canvas = tray.canvas;
            icon = tray.scissorsIcon;
            clone = icon->GetComponent<CreatClone>();
            scroll = canvas->transform()->GetChild(0)->gameObject()->GetComponent<engine::ScrollRect>();
            tool = w.CreateGameObject("Tool");
            // Starts inactive, so an active tool later on means that the icon launched it.
            tool->SetActive(false);
            clone->Clone = tool;
            clone->Canvas = canvas;
        });
        tw.Step();
    }

    // Only the step is filled in; the other event fields keep their defaults, as the decision is
    // made from the movement alone.
    void Drag(float dx, float dy) {
        engine::PointerEventData d;
        d.delta = {dx, dy};
        clone->OnDrag(d);
    }
    void Down() {
        engine::PointerEventData d;
        clone->OnPointerDown(d);
    }
};

TEST_F(CreatCloneTest, FlickStepsLaunchOnlyWhenUpwardAndNearlyVertical) {
    // (1, 4) rises enough with little drift. (3, 4) rises as much but leans too far, (0, 3) is
    // vertical but too short, and (0, -8) points down. (-2, 10) shows that drift to the left is
    // treated alike.
    struct Case {
        float dx, dy;
        bool launches;
    } cases[] = {{1, 4, true}, {-2, 10, true}, {3, 4, false}, {0, 3, false}, {0, -8, false}};
    for (const auto& c : cases) {
        SetUp();
        const float before = scroll->horizontalNormalizedPosition();
        Down();
        Drag(c.dx, c.dy);
        EXPECT_EQ(tool->activeSelf(), c.launches) << c.dx << "," << c.dy;
        EXPECT_EQ(canvas->activeSelf(), !c.launches);
        EXPECT_EQ(icon->activeSelf(), !c.launches);
        if (c.launches) {
            EXPECT_EQ(tool->transform()->position(), (engine::Vector3{1.5f, -5, 0}));
        } else {
            // A step that does not launch scrolls instead. Moving 3 px right changes the position
            // by 3 / -1440, about -0.002, so a drag to the right lowers it; a purely vertical step
            // leaves it unchanged.
            EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before + c.dx / (720 * -2.0f));
        }
    }
}

TEST_F(CreatCloneTest, LeavingTheIconDisarmsItUntilTheNextPress) {
    Down();
    engine::PointerEventData d;
    clone->OnPointerExit(d);
    // A step of 6 straight up would launch from an armed icon, so only the exit can have stopped
    // it here.
    Drag(0, 6);
    EXPECT_FALSE(tool->activeSelf());
    Down();
    Drag(0, 6);
    EXPECT_TRUE(tool->activeSelf());
}

TEST_F(CreatCloneTest, NothingHappensWhileTheTargetLookIsOpen) {
    Target::IsShow = true;
    const float before = scroll->horizontalNormalizedPosition();
    Down();
    Drag(0, 6);
    // Without the flag this would move the tray by 100 / -1440, about -0.07, which is enough for
    // the comparison below to notice.
    Drag(100, 0);
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before);
    Target::IsShow = false;
    Drag(0, 6);
    EXPECT_FALSE(tool->activeSelf()) << "the press during the open target did not arm it";
}

TEST_F(CreatCloneTest, LeavingTheIconWhileTheTargetLookIsOpenKeepsItArmed) {
    Down();
    Target::IsShow = true;
    engine::PointerEventData d;
    // The press came before the flag went up and the exit during it, so the exit is dropped and
    // the icon stays armed for the drag.
    clone->OnPointerExit(d);
    Target::IsShow = false;
    Drag(0, 6);
    EXPECT_TRUE(tool->activeSelf()) << "the exit during the open target was not ignored";
}

TEST_F(CreatCloneTest, AnIconWithNothingToBringOutKeepsTheTray) {
    // With no tool to show, hiding the tray would leave the child with nothing, so both tray and
    // icon must stay and the log names the cause.
    clone->Clone = nullptr;
    Down();
    Drag(0, 6);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tw.log().Contains("no object to bring out"));
}

TEST(SortingLayerTest, EmptyNameMeansParticleAndTimedRemoval) {
    TestWorld tw(0.05);
    engine::GameObject *sorted = nullptr, *named = nullptr, *bare = nullptr;
    tw.Build([&](engine::World& w) {
        sorted = w.CreateGameObject("Burst");
        sorted->AddComponent<engine::SpriteRenderer>();
        auto* s = sorted->AddComponent<SortingLayer>();
        s->IsSortLayer = true;
        // This number becomes the renderer's sortingOrder. No layerName is set here, which selects
        // the "Particle" default.
        s->layer = 7;
        s->IsDestroy = true;
        s->timeLife = 0.5f;
        named = w.CreateGameObject("Named");
        named->AddComponent<engine::SpriteRenderer>();
        auto* n = named->AddComponent<SortingLayer>();
        n->IsSortLayer = true;
        n->layerName = "Item";
        bare = w.CreateGameObject("NoRenderer");
        auto* b = bare->AddComponent<SortingLayer>();
        b->IsSortLayer = true;
        b->IsDestroy = true;
        b->timeLife = 0.2f;
    });
    auto* r = sorted->GetComponent<engine::SpriteRenderer>();
    // Read without a step after the build, so layer and order have to be in place before the first
    // frame.
    EXPECT_EQ(r->sortingLayerName, "Particle");
    EXPECT_EQ(r->sortingOrder, 7);
    EXPECT_EQ(named->GetComponent<engine::SpriteRenderer>()->sortingLayerName, "Item");

    // These references turn false once their object is destroyed, which a raw pointer could not
    // show.
    engine::Ref<engine::GameObject> burst(sorted), noRenderer(bare);
    // 0.45 s is past the 0.2 s life but short of the 0.5 s one; the further 0.1 s makes 0.55 s and
    // ends the second.
    tw.StepSeconds(0.45);
    EXPECT_TRUE(burst);
    EXPECT_FALSE(noRenderer) << "an object without a renderer still takes part in the timed removal";
    tw.StepSeconds(0.1);
    EXPECT_FALSE(burst);
}

}  // namespace
}  // namespace salon::testing::game
