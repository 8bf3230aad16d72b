/*
 * Checks how five menu icons share the screen: opening one panel closes a linked one that is open,
 * a second press closes its own, and a scroll hint slides once after the first opening. Menu
 * builds the icons, panels and cross references in one world; a Which value then selects the same
 * icon in Press, Shown, PanelY and HintX. A press changes IsShow at once, while slides and hints
 * need tw.StepSeconds to move. The later tests leave references or components out and look for log
 * lines naming what is lacking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconAo_ModeFree.hpp"
#include "game/pickers/IconMauda.hpp"
#include "game/pickers/IconVuongmien.hpp"
#include "game/pickers/IconVuongmien_ModeFree.hpp"
#include "game/pickers/TweenScrollEff.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/core/World.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::pickers {
namespace {

// The values index kNames, kToggle and Menu's arrays, so the order has to match across them.
// kPanels stays last because it doubles as the count.
enum Which { Colour, Crown, FreeCrown, Skin, Clothes, kPanels };
constexpr const char* kNames[kPanels] = {"colour", "crown", "free crown", "skin", "clothes"};
// The crown icon toggles by ShowPanel and the other four by ShowGui. SendMessage goes by this
// text, so a renamed method must be changed here too.
constexpr const char* kToggle[kPanels] = {"ShowGui", "ShowPanel", "ShowGui", "ShowGui", "ShowGui"};
constexpr float kHiddenY = -8, kShownY = -3, kHintX = -2;

// The five menu icons and their panels, each panel sliding by a TweenManager between y -8 and -3 in
// 0.4 s, with a scroll hint sliding its object to x -2 in 0.2 s.
class Menu {
public:
    TestWorld tw;
    std::array<engine::GameObject*, kPanels> icon{}, panel{};
    std::array<engine::Transform*, kPanels> hint{};
    CreatColorClone* colour = nullptr;
    IconVuongmien* crown = nullptr;
    IconVuongmien_ModeFree* freeCrown = nullptr;
    IconMauda* skin = nullptr;
    IconAo_ModeFree* clothes = nullptr;

    Menu() {
        tw.Build([&](engine::World& w) {
            for (int i = 0; i < kPanels; ++i) {
                icon[i] = w.CreateGameObject(std::string(kNames[i]) + " icon");
                panel[i] = MakePanel(w, std::string(kNames[i]) + " panel", i == Skin, hint[i]);
            }
            // Components come before any wiring because their references cross: colour and crown,
            // for example, each point at the other.
            colour = icon[Colour]->AddComponent<CreatColorClone>();
            crown = icon[Crown]->AddComponent<IconVuongmien>();
            freeCrown = icon[FreeCrown]->AddComponent<IconVuongmien_ModeFree>();
            skin = icon[Skin]->AddComponent<IconMauda>();
            clothes = icon[Clothes]->AddComponent<IconAo_ModeFree>();

            colour->GuiColorSelect = panel[Colour];
            colour->IconVuongmien = crown;
            colour->IconVuongmien_ModeFree = freeCrown;
            colour->IconMauda_ModeFree = skin;
            colour->IconAo_ModeFree = clothes;
            // The crown icon is linked to colour alone, so it closes neither the skin, the clothes
            // nor the free crown panel.
            crown->PanelIcon = panel[Crown];
            crown->IconColor = colour;
            freeCrown->mygui = panel[FreeCrown];
            freeCrown->GuiColorHair = colour;
            freeCrown->IconMauda = skin;
            freeCrown->IconAo = clothes;
            skin->mygui = panel[Skin];
            skin->IconColorHair = colour;
            skin->IconAo = clothes;
            skin->IconVuongmien = freeCrown;
            clothes->mygui = panel[Clothes];
            clothes->GuiColorHair = colour;
            clothes->IconMauda = skin;
            clothes->IconVuongmien = freeCrown;
        });
        tw.Step();
    }

    // The press on an icon, as the scene sends it.
    void Press(Which w) { icon[w]->SendMessage(kToggle[w]); }
    // Each component is held by its own type with its own IsShow, so the switch picks one. Clothes
    // falls to default.
    bool Shown(Which w) const {
        switch (w) {
            case Colour: return colour->IsShow;
            case Crown: return crown->IsShow;
            case FreeCrown: return freeCrown->IsShow;
            case Skin: return skin->IsShow;
            default: return clothes->IsShow;
        }
    }
    // Has to come before the first Press, since a hint runs at the first opening only.
    void AskForHint(Which w) {
        switch (w) {
            case Colour: colour->CallGuiScrollAwake = true; break;
            case Crown: crown->CallGuiScrollAwake = true; break;
            case FreeCrown: freeCrown->CallGuiScrollAwake = true; break;
            case Skin: skin->CallGuiScrollAwake = true; break;
            default: clothes->CallGuiScrollAwake = true; break;
        }
    }
    float PanelY(Which w) const { return panel[w]->transform()->localPosition().y; }
    float HintX(Which w) const { return hint[w]->localPosition().x; }

private:
    // The hint sits on the first child of the panel's second child, or on the panel itself.
    static engine::GameObject* MakePanel(engine::World& w, const std::string& name, bool hintOnPanel,
                                         engine::Transform*& hint) {
        engine::GameObject* go = w.CreateGameObject(name);
        go->transform()->SetLocalPosition({0, kHiddenY, 0});
        auto* mover = go->AddComponent<TweenManager>();
        mover->posNew = {0, kShownY, 0};
        mover->TimeMove = 0.4f;
        engine::GameObject* slides = go;
        if (!hintOnPanel) {
            // Frame is created first to take index 0, which makes List the second child.
            w.CreateGameObject("Frame", go->transform());
            engine::GameObject* list = w.CreateGameObject("List", go->transform());
            slides = w.CreateGameObject("Content", list->transform());
        }
        auto* scroll = slides->AddComponent<TweenScrollEff>();
        engine::GameObject* end = w.CreateGameObject(name + " hint end");
        // When the hint moves the panel itself, its end keeps y at -3, so the slide changes x
        // alone; with 0 there the open panel would be carried up to y 0.
        end->transform()->SetLocalPosition({kHintX, hintOnPanel ? kShownY : 0, 0});
        scroll->Target = end->transform();
        scroll->TimeSroll = 0.2f;
        hint = slides->transform();
        return go;
    }
};

// Counts lines, not occurrences, which is how a test tells a message said once from one repeated.
int LinesWith(const TestWorld& tw, std::string_view fragment) {
    const auto& lines = tw.log().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

TEST(Panels, OpeningOnePanelClosesTheOneThatIsOpen) {
    // Fourteen of the twenty ordered pairs. The six left out join the crown with the free crown,
    // skin or clothes, in either order, and Menu wires no reference between those.
    const struct {
        Which opened, open;
    } cases[] = {
        {Colour, Crown}, {Colour, FreeCrown}, {Colour, Skin},      {Colour, Clothes},
        {Crown, Colour},  //
        {FreeCrown, Colour}, {FreeCrown, Skin}, {FreeCrown, Clothes},  //
        {Skin, Colour},      {Skin, Clothes},   {Skin, FreeCrown},     //
        {Clothes, Colour},   {Clothes, Skin},   {Clothes, FreeCrown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kNames[c.opened]) + " over " + kNames[c.open]);
        Menu m;
        m.Press(c.open);
        // 0.5 s outlasts the 0.4 s slide, so the checks below see resting positions.
        m.tw.StepSeconds(0.5);
        ASSERT_TRUE(m.Shown(c.open));
        m.Press(c.opened);
        m.tw.StepSeconds(0.5);
        for (int i = 0; i < kPanels; ++i) {
            const auto w = static_cast<Which>(i);
            EXPECT_EQ(m.Shown(w), w == c.opened) << kNames[i];
            EXPECT_NEAR(m.PanelY(w), w == c.opened ? kShownY : kHiddenY, 1e-4f) << kNames[i];
        }
        EXPECT_FALSE(m.tw.log().Contains("panel icon")) << "everything is wired";
    }
}

// Each panel: pressing its open icon closes it; the hint waits half a second after the first
// opening, runs once, and never again.
TEST(Panels, PressingAnOpenPanelsIconClosesItAndTheHintRunsOnceAfterHalfASecond) {
    for (int i = 0; i < kPanels; ++i) {
        const auto w = static_cast<Which>(i);
        SCOPED_TRACE(kNames[i]);
        Menu m;
        m.AskForHint(w);
        m.Press(w);
        // After 0.45 s the slide is over but the hint still waits; at 0.75 s the hint, due to end
        // at 0.5 + 0.2 = 0.7 s, is done.
        m.tw.StepSeconds(0.45);
        EXPECT_NEAR(m.PanelY(w), kShownY, 1e-4f);
        EXPECT_EQ(m.HintX(w), 0) << "the hint waits half a second";
        m.tw.StepSeconds(0.3);
        EXPECT_NEAR(m.HintX(w), kHintX, 1e-4f);
        // Puts back x only. For skin this transform is the panel itself, and a y of 0 would pull
        // it from its open place at -3.
        m.hint[w]->SetLocalPosition({0, m.hint[w]->localPosition().y, 0});

        m.Press(w);
        EXPECT_FALSE(m.Shown(w));
        m.tw.StepSeconds(0.5);
        EXPECT_NEAR(m.PanelY(w), kHiddenY, 1e-4f);

        m.Press(w);
        m.tw.StepSeconds(1.0);
        EXPECT_TRUE(m.Shown(w));
        EXPECT_NEAR(m.PanelY(w), kShownY, 1e-4f);
        EXPECT_EQ(m.HintX(w), 0) << "the hint runs at the first opening only";
    }
}

TEST(Panels, ClosingAPanelBeforeItsHintDoesNotStopTheHint) {
    Menu m;
    m.AskForHint(Crown);
    m.Press(Crown);
    // Closed at 0.1 s, well within the half-second wait; the steps then reach 0.8 s, past the
    // hint's end at 0.7 s.
    m.tw.StepSeconds(0.1);
    m.Press(Crown);
    m.tw.StepSeconds(0.7);
    EXPECT_NEAR(m.HintX(Crown), kHintX, 1e-4f) << "a delayed call, not cancelled by the close";
}

// Icons with nothing wired, pressed again and again: they still toggle, and each says once what it lacks.
TEST(Panels, EmptyReferencesAreSaidOnceAndSkipped) {
    TestWorld tw;
    std::array<engine::GameObject*, kPanels> icons{};
    tw.Build([&](engine::World& w) {
        for (int i = 0; i < kPanels; ++i) icons[i] = w.CreateGameObject(std::string(kNames[i]) + " icon");
        icons[Colour]->AddComponent<CreatColorClone>()->CallGuiScrollAwake = true;
        icons[Crown]->AddComponent<IconVuongmien>()->CallGuiScrollAwake = true;
        icons[FreeCrown]->AddComponent<IconVuongmien_ModeFree>()->CallGuiScrollAwake = true;
        icons[Skin]->AddComponent<IconMauda>()->CallGuiScrollAwake = true;
        icons[Clothes]->AddComponent<IconAo_ModeFree>()->CallGuiScrollAwake = true;
    });
    // Three presses open, close and open again, which gives a message several chances to repeat;
    // 0.6 s per round lets the half-second hint call fall due.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kPanels; ++i) icons[i]->SendMessage(kToggle[i]);
        tw.StepSeconds(0.6);
    }
    const struct {
        const char* line;
    } said[] = {
        {"panel icon 'colour icon' has no GuiColorSelect to slide"},
        {"panel icon 'colour icon' has no GuiColorSelect, so no scroll hint"},
        {"panel icon 'crown icon' has no IconColor to close"},
        {"panel icon 'crown icon' has no PanelIcon to slide"},
        {"panel icon 'free crown icon' has no GuiColorHair to close"},
        {"panel icon 'free crown icon' has no IconMauda to close"},
        {"panel icon 'free crown icon' has no IconAo to close"},
        {"panel icon 'skin icon' has no IconColorHair to close"},
        {"panel icon 'skin icon' has no IconVuongmien to close"},
        {"panel icon 'clothes icon' has no mygui, so no scroll hint"},
    };
    for (const auto& s : said) EXPECT_EQ(LinesWith(tw, s.line), 1) << s.line;
    EXPECT_TRUE(icons[Skin]->GetComponent<IconMauda>()->IsShow) << "three presses leave it open";
    EXPECT_FALSE(tw.log().Contains("panel icon 'colour icon' has no IconVuongmien")) << "its others are optional";
}

TEST(Panels, APanelWithoutAHintOrAMoverSaysSoNamingIt) {
    Menu m;
    // Clothes loses the object carrying its hint, skin only its mover; the step lets both removals
    // take effect before the presses.
    m.tw.world().Destroy(m.hint[Clothes]->gameObject());
    m.tw.world().Destroy(m.panel[Skin]->GetComponent<TweenManager>());
    m.tw.Step();
    m.AskForHint(Clothes);
    m.Press(Clothes);
    m.tw.StepSeconds(0.6);
    EXPECT_TRUE(m.Shown(Clothes));
    EXPECT_TRUE(m.tw.log().Contains("panel icon 'clothes icon': panel 'clothes panel' has no scroll hint"));
    // Without a mover the open state still flips twice, the panel rests at -8, and the second
    // press adds no second line.
    m.Press(Skin);
    m.Press(Skin);
    EXPECT_FALSE(m.Shown(Skin));
    EXPECT_EQ(LinesWith(m.tw, "its mygui 'skin panel' has no TweenManager"), 1);
    EXPECT_NEAR(m.PanelY(Skin), kHiddenY, 1e-4f);
}

}  // namespace
}  // namespace salon::testing::pickers
