/*
 * Checks the tray's colour icon from the choice of a colour to the moment the dye bottle comes
 * out. SetUp wires a scene with the bottle switched off and the panel at its closed place, and the
 * tests then call the icon's handlers directly. SetImageColor or a colour button picks the colour,
 * Down arms the icon, and Drag either launches the bottle or scrolls the tray. Two small
 * components record what the icon tells its neighbours. Target::IsShow is static, so it is shared
 * between tests and has to be put back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/prefabs/ToolTray.hpp"
#include "game/handtools/DyeColourTaker.hpp"
#include "game/level/Target.hpp"
#include "game/pickers/ColorSelect.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/TweenScrollEff.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::pickers {
namespace {

// Stands in for the dye bottle.
class Bottle final : public engine::Cloneable<Bottle>, public DyeColourTaker {
public:
    std::vector<int> colours;
    // Starts true, so the later check for false passes only if SetColor really ran while the
    // bottle was switched off.
    bool activeWhenTold = true;
    void SetColor(int c) override {
        colours.push_back(c);
        activeWhenTold = gameObject()->activeSelf();
    }
};

// Another icon's panel, to see it closed.
class OtherPanel final : public engine::Cloneable<OtherPanel>, public SlidePanel {
public:
    bool shown = false;
    // Counted as well as shown, because two toggles in a row would leave shown looking untouched.
    int toggles = 0;
    bool PanelShown() const override { return shown; }
    void TogglePanel() override {
        shown = !shown;
        ++toggles;
    }
};

class ColourPickerTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* image = nullptr;
    engine::ScrollRect* scroll = nullptr;
    CreatColorClone* picker = nullptr;
    Bottle* bottle = nullptr;
    engine::Transform* content = nullptr;
    OtherPanel* crowns = nullptr;
    ColorSelect* button = nullptr;
    // Two sprites make 0 and 1 the valid colour numbers. They are separate objects, so comparing
    // pointers tells which one is on show.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites{std::make_shared<engine::Sprite>(),
                                                               std::make_shared<engine::Sprite>()};

    void SetUp() override {
        // A static flag outlives the test that set it: one that stopped early with it true would
        // block the presses of the next.
        Target::IsShow = false;
        tw.Build([&](engine::World& w) {
            salon::content::SceneBuilder b(w);
            salon::content::ToolTrayConfig config;
            config.at = {0, -5, 0};
            config.iconAt = {1.5f, -5, 3};
            config.contentWidth = 14.4f;  // twice the window: room to scroll
            const salon::content::ToolTray tray = salon::content::MakeToolTray(b, config);
            canvas = tray.canvas;
            scroll = canvas->transform()->GetChild(0)->gameObject()->GetComponent<engine::ScrollRect>();
            icon = w.CreateGameObject("ColourIcon");
            icon->transform()->SetParent(tray.scissorsIcon->transform()->parent(), false);
            icon->transform()->SetLocalPosition({3, 0, 0});
            image = w.CreateGameObject("ColourImage");
            image->transform()->SetParent(icon->transform(), false);
            auto* renderer = image->AddComponent<engine::SpriteRenderer>();
            // Off at first, so that the button test can see the choice of a colour switch it on.
            renderer->SetEnabled(false);

            panel = w.CreateGameObject("ColourPanel");
            panel->transform()->SetLocalPosition({0, -8, 0});
            auto* mover = panel->AddComponent<TweenManager>();
            mover->posNew = {0, -3, 0};
            // The slide from y -8 to y -3 takes 0.4 s, which is why the tests look at the panel
            // after 0.45 s.
            mover->TimeMove = 0.4f;
            w.CreateGameObject("Frame")->transform()->SetParent(panel->transform(), false);
            auto* list = w.CreateGameObject("List");
            list->transform()->SetParent(panel->transform(), false);
            content = w.CreateGameObject("Content")->transform();
            content->SetParent(list->transform(), false);
            auto* hint = content->gameObject()->AddComponent<TweenScrollEff>();
            auto* end = w.CreateGameObject("HintEnd");
            end->transform()->SetLocalPosition({-2, 0, 0});
            hint->Target = end->transform();
            // Together with the half second the hint waits, it is over 0.7 s after the panel is
            // asked to open.
            hint->TimeSroll = 0.2f;

            auto* dye = w.CreateGameObject("Dye");
            bottle = dye->AddComponent<Bottle>();
            dye->SetActive(false);
            crowns = w.CreateGameObject("CrownIcon")->AddComponent<OtherPanel>();

            picker = icon->AddComponent<CreatColorClone>();
            picker->GuiColorSelect = panel;
            picker->Clone = dye;
            picker->Canvas = canvas;
            picker->imageColor = renderer;
            picker->spriteColor = sprites;
            picker->IconVuongmien = crowns;

            button = w.CreateGameObject("Pink")->AddComponent<ColorSelect>();
            button->Control = picker;
            button->value = 1;
        });
        tw.Step();
    }

    // Hands the icon one drag event with only the delta filled in. No press is implied, so a
    // launch needs Down first.
    void Drag(float dx, float dy) {
        engine::PointerEventData d;
        d.delta = {dx, dy};
        picker->OnDrag(d);
    }
    void Down() {
        engine::PointerEventData d;
        picker->OnPointerDown(d);
    }
    bool Launched() const { return bottle->gameObject()->activeSelf(); }
};

// The button is reached once by message name and once by a direct call, and both must end in the
// same change on the icon.
TEST_F(ColourPickerTest, AColourButtonShowsItsColourOnTheIcon) {
    EXPECT_EQ(picker->indexColor(), CreatColorClone::kNoColour);
    button->gameObject()->SendMessage("SetColor");
    EXPECT_EQ(picker->indexColor(), 1);
    auto* renderer = image->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->sprite, sprites[1]);
    button->value = 0;
    button->SetColor();
    EXPECT_EQ(renderer->sprite, sprites[0]);
}

// With two sprites, 2 is one past the end and -1 is below the start. Both must leave the earlier
// choice of 0 alone, and a button without an icon must only log.
TEST_F(ColourPickerTest, BadColourChoicesKeepTheOldOneAndSayWhy) {
    picker->SetImageColor(0);
    picker->SetImageColor(2);
    picker->SetImageColor(-1);
    EXPECT_EQ(picker->indexColor(), 0);
    EXPECT_TRUE(tw.log().Contains("'ColourIcon' has no colour 2 (it has 2)"));
    button->Control = nullptr;
    button->SetColor();
    EXPECT_TRUE(tw.log().Contains("colour button 'Pink' has no colour icon"));
}

TEST_F(ColourPickerTest, ThePanelSlidesInAndOutAndClosesTheCrownsFirst) {
    crowns->shown = true;
    picker->CallGuiScrollAwake = true;
    picker->ShowGui();
    EXPECT_TRUE(picker->IsShow);
    EXPECT_FALSE(crowns->shown);
    // 0.45 s falls between the end of the slide at 0.4 s and the start of the hint at 0.5 s, so
    // the panel has arrived and the content has not moved.
    tw.StepSeconds(0.45);
    EXPECT_NEAR(panel->transform()->localPosition().y, -3, 1e-4f);
    EXPECT_EQ(content->localPosition().x, 0) << "the hint waits half a second";
    // Now 0.75 s after opening, just past the hint's end at 0.7 s.
    tw.StepSeconds(0.3);
    EXPECT_NEAR(content->localPosition().x, -2, 1e-4f);
    // Put back to 0 by hand, or a second run of the hint could not be told from the first one's
    // result.
    content->SetLocalPosition({});

    picker->ShowGui();
    EXPECT_FALSE(picker->IsShow);
    tw.StepSeconds(0.45);
    EXPECT_NEAR(panel->transform()->localPosition().y, -8, 1e-4f);
    EXPECT_EQ(crowns->toggles, 1) << "a closed panel is left alone";

    picker->ShowGui();
    // Well past the 0.7 s a hint would need, so a content still at 0 means that none ran.
    tw.StepSeconds(1.0);
    EXPECT_EQ(content->localPosition().x, 0) << "the hint runs at the first opening only";
}

TEST_F(ColourPickerTest, AFlickLaunchesTheBottleOnlyWhenArmedAndColoured) {
    struct Case {
        float dx, dy;
        bool colour, launches;
    } cases[] = {
        {0, 4, true, true},    {1.5f, 4, true, true}, {-2, 4, true, true},  // a flick drifting either way
        {-30, 4, true, false},  // a sideways swipe with a little rise scrolls, whichever way
        {3, 4, true, false},   {0, 3, true, false},
        {0, 8, false, false},  // no colour yet: a scroll
    };
    for (const auto& c : cases) {
        // A launch leaves the canvas and icon switched off, so each case builds the scene again.
        // This also points the fixture's members at the new objects, so nothing read from them may
        // be kept across cases.
        SetUp();
        if (c.colour) picker->SetImageColor(1);
        picker->ShowGui();
        const float before = scroll->horizontalNormalizedPosition();
        Down();
        Drag(c.dx, c.dy);
        EXPECT_EQ(Launched(), c.launches) << c.dx << "," << c.dy;
        EXPECT_EQ(canvas->activeSelf(), !c.launches);
        EXPECT_EQ(icon->activeSelf(), !c.launches);
        EXPECT_EQ(picker->IsShow, !c.launches) << "the panel closes as the bottle comes out";
        if (c.launches) {
            EXPECT_EQ(bottle->colours, std::vector<int>{1});
            EXPECT_FALSE(bottle->activeWhenTold) << "the colour is set before the bottle shows";
            const engine::Vector3 at = icon->transform()->position();
            EXPECT_EQ(bottle->transform()->position(), (engine::Vector3{at.x, at.y, 0}));
        } else {
            // A drag to the right lowers the position and a drag to the left raises it: -30 gives
            // -30 / -1440, about +0.021, and 3 gives about -0.002. A dx of 0 leaves it where it
            // was.
            EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before + c.dx / (720 * -2.0f));
        }
    }
}

// The same upward drag of 6 is tried after the exit and after a new press, so only the arming can
// explain the different results. The single recorded colour shows that the first drag told the
// bottle nothing.
TEST_F(ColourPickerTest, LeavingTheIconDisarmsItUntilTheNextPress) {
    picker->SetImageColor(0);
    Down();
    engine::PointerEventData d;
    picker->OnPointerExit(d);
    Drag(0, 6);
    EXPECT_FALSE(Launched());
    Down();
    Drag(0, 6);
    EXPECT_TRUE(Launched());
    EXPECT_EQ(bottle->colours, std::vector<int>{0});
}

TEST_F(ColourPickerTest, NothingHappensWhileTheTargetLookIsOpen) {
    picker->SetImageColor(0);
    Target::IsShow = true;
    const float before = scroll->horizontalNormalizedPosition();
    Down();
    Drag(0, 6);
    // By the rule in the flick test this would shift the tray by 100 / -1440, about -0.07, if the
    // open target did not block it.
    Drag(100, 0);
    EXPECT_FALSE(Launched());
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before);
    Target::IsShow = false;
    // No new Down comes first: the flag is clear again, but the icon must still be unarmed.
    Drag(0, 6);
    EXPECT_FALSE(Launched()) << "the press during the open target did not arm it";
}

TEST_F(ColourPickerTest, AHintWithNothingToSlideSaysSo) {
    content->gameObject()->GetComponent<TweenScrollEff>()->Target = nullptr;
    picker->CallGuiScrollAwake = true;
    picker->ShowGui();
    // Longer than the half-second wait, so the hint has reached the point where it needs its
    // Target.
    tw.StepSeconds(0.6);
    EXPECT_EQ(content->localPosition().x, 0);
    EXPECT_TRUE(tw.log().Contains("scroll hint 'Content' has no Target"));
}

TEST_F(ColourPickerTest, ABottleThatTakesNoColourStillComesOutAndSaysSo) {
    // Destroys only the component and keeps the Dye object. The bottle pointer is dead after the
    // next step, so the check below goes through picker->Clone and not through Launched().
    tw.world().Destroy(bottle);
    tw.Step();
    picker->SetImageColor(0);
    Down();
    Drag(0, 6);
    EXPECT_TRUE(picker->Clone->activeSelf());
    EXPECT_TRUE(tw.log().Contains("dye bottle 'Dye' takes no colour"));
}

// The icon must find out that there is no bottle before it puts the tray away, or the player would
// be left with neither.
TEST_F(ColourPickerTest, WithoutABottleTheTrayStays) {
    picker->SetImageColor(0);
    picker->Clone = nullptr;
    Down();
    Drag(0, 6);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(tw.log().Contains("no dye bottle to bring out"));
}

}  // namespace
}  // namespace salon::testing::pickers
