#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/HairPalette.hpp"
#include "content/scenes/SalonScene.hpp"
#include "content/scenes/StylingMenu.hpp"
#include "game/dressup/CreatClone.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/handtools/ClampTool.hpp"
#include "game/handtools/DragBinhmoctoc.hpp"
#include "game/handtools/DragKeo.hpp"
#include "game/handtools/Thuocnhuom.hpp"
#include "game/pickers/ColorSelect.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/HiddenUnderPanels.hpp"
#include "game/ui/TweenPress2.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

using content::kIconCurler;

// The level's menu, from the tray, through the pointer only.
class StylingMenuTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::World& w = tw.world();
    engine::ScrollRect* row = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
        ASSERT_TRUE(content::SkipToTheTray(w));
        tw.Step();
        row = engine::ScrollRect::FindInParents(*w.Find(content::kIconScissors));
        ASSERT_NE(row, nullptr);
    }
    engine::Vector2 At(engine::GameObject* o) const {
        const engine::Vector3 p = o->transform()->position();
        return {p.x, p.y};
    }
    // Scrolls the row until the icon is in view, as far as it must.
    void Reveal(engine::GameObject* icon) {
        for (float t = 0; t <= 1.0f && !row->ViewportContains(At(icon)); t += 0.05f) row->SetHorizontalNormalizedPosition(t);
        ASSERT_TRUE(row->ViewportContains(At(icon))) << icon->name;
    }
    void Flick(engine::GameObject* icon) {
        tw.Press(At(icon));
        tw.DragBy({0, 8}, 4);
        tw.Step(2);
    }
};

// Every launcher brings out its own tool at the icon and, let go over no hair, the tool goes back
// and the icon and tray come back.
TEST_F(StylingMenuTest, EveryIconBringsOutItsOwnToolAndTakesItBack) {
    auto curl = [](engine::GameObject* tool) {
        auto* c = tool->GetComponent<DungcuLamxoan>();
        if (!c) return 0;
        return c->IsDungcu1 ? 1 : c->IsDungcu2 ? 2 : c->IsDungcu3 ? 3 : c->IsDungcu4 ? 4 : -1;
    };
    const struct {
        const char* icon;
        std::function<bool(engine::GameObject*)> is;
    } cases[] = {
        {content::kIconScissors, [](engine::GameObject* t) { return t->GetComponent<DragKeo>() != nullptr; }},
        {content::kIconStraightener, [](engine::GameObject* t) { return t->GetComponent<DungcuLamthangtoc>() != nullptr; }},
        {kIconCurler[0], [&](engine::GameObject* t) { return curl(t) == 1; }},
        {kIconCurler[1], [&](engine::GameObject* t) { return curl(t) == 2; }},
        {kIconCurler[2], [&](engine::GameObject* t) { return curl(t) == 3; }},
        {kIconCurler[3], [&](engine::GameObject* t) { return curl(t) == 4; }},
        {content::kIconSpray, [](engine::GameObject* t) { return t->GetComponent<DragBinhmoctoc>() != nullptr; }},
    };
    engine::GameObject* canvas = w.Find("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        engine::GameObject* icon = w.Find(c.icon);
        ASSERT_NE(icon, nullptr);
        Reveal(icon);
        const engine::Vector2 from = At(icon);
        engine::GameObject* tool = icon->GetComponent<CreatClone>()->Clone.Get();
        ASSERT_NE(tool, nullptr);
        Flick(icon);
        ASSERT_TRUE(tool->activeSelf());
        EXPECT_TRUE(c.is(tool));
        EXPECT_FALSE(canvas->activeSelf());
        tw.DragTo({-3.2f, 5.5f});  // the top-left corner, far from the hair
        tw.Release();
        tw.StepSeconds(1.5);
        EXPECT_FALSE(tool->activeSelf());
        EXPECT_TRUE(canvas->activeSelf());
        EXPECT_TRUE(icon->activeSelf());
        EXPECT_NEAR(At(icon).x, from.x, 1e-4f) << "back where it was in the row";
    }
}

// A colour index means one colour everywhere: the swatch, the icon, the bottle's window and the
// dyed hair all show the colour the piece takes.
TEST_F(StylingMenuTest, EachSwatchShowsTheColourTheHairTakes) {
    auto* icon = w.FindObjectOfType<CreatColorClone>();
    auto* dye = icon->Clone.Get()->GetComponent<Thuocnhuom>();
    ASSERT_TRUE(icon && dye);
    HairComponent* piece = w.Find("R2")->GetComponent<HairComponent>();
    // A tinted copy over its grey picture, at the copy's most opaque bright pixel: the tint.
    auto tintOf = [](const engine::Sprite& s) {
        const engine::Texture2D& t = *s.texture;
        engine::Color best{0, 0, 0, 0};
        float brightest = -1;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const engine::Color c = t.GetPixel(x, y);
                if (c.a < 0.99f || c.r + c.g + c.b <= brightest) continue;
                brightest = c.r + c.g + c.b;
                best = c;
            }
        return best;
    };
    auto close = [](engine::Color a, engine::Color b, float limit) {
        return std::fabs(a.r - b.r) < limit && std::fabs(a.g - b.g) < limit && std::fabs(a.b - b.b) < limit;
    };
    const auto swatches = w.FindObjectsOfType<ColorSelect>();
    ASSERT_EQ(swatches.size(), content::HairColours().size());
    for (ColorSelect* swatch : swatches) {
        const int v = swatch->value;
        SCOPED_TRACE("dye " + std::to_string(v));
        piece->SetColor(v);
        const engine::Color hair = piece->Color[static_cast<size_t>(piece->ColorValue)];
        // The brightest pixel of each grey picture is nearly white, so it shows the tint itself.
        const engine::Color onSwatch = tintOf(*swatch->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite);
        const engine::Color onIcon = tintOf(*icon->spriteColor[static_cast<size_t>(v)]);
        const engine::Color onBottle = tintOf(*dye->spriteMaunhuom[static_cast<size_t>(v)]);
        EXPECT_TRUE(close(onSwatch, hair, 0.12f)) << "swatch";
        EXPECT_TRUE(close(onIcon, hair, 0.12f)) << "icon";
        EXPECT_TRUE(close(onBottle, hair, 0.12f)) << "bottle";
    }
}

// The colour swatches squash when tapped, in the scrolling row: a tap chooses the colour at once,
// a drag that scrolls the row chooses nothing and squashes nothing, and a press that comes while a
// squash is still running cannot leave the swatch shrunk.
TEST_F(StylingMenuTest, ASwatchTapChoosesAtOnceAndSquashesButADragAlongTheRowDoesNeither) {
    auto* icon = w.FindObjectOfType<CreatColorClone>();
    ASSERT_NE(icon, nullptr);
    tw.Press(At(icon->gameObject()));
    tw.Release();
    tw.StepSeconds(2);  // the panel slides in and its row shows once that it moves
    ASSERT_TRUE(icon->PanelShown());

    std::vector<ColorSelect*> inView;
    engine::ScrollRect* colours = nullptr;
    for (ColorSelect* swatch : w.FindObjectsOfType<ColorSelect>()) {
        colours = engine::ScrollRect::FindInParents(*swatch->gameObject());
        if (colours && colours->ViewportContains(At(swatch->gameObject()))) inView.push_back(swatch);
    }
    ASSERT_GE(inView.size(), 3u);
    auto scaleOf = [](ColorSelect* s) { return s->gameObject()->transform()->localScale().x; };
    auto squashOf = [](ColorSelect* s) { return s->gameObject()->GetComponent<TweenPress2>(); };

    // A tap: the colour is chosen on the release's frame, then the swatch squashes and comes back.
    ColorSelect* tapped = inView[1];
    ASSERT_NE(squashOf(tapped), nullptr);
    tw.Press(At(tapped->gameObject()));
    tw.Step();
    tw.Release();
    EXPECT_EQ(icon->indexColor(), tapped->value);
    EXPECT_TRUE(squashOf(tapped)->IsPress_());
    tw.StepSeconds(0.08);
    EXPECT_LT(scaleOf(tapped), 0.9f);
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(scaleOf(tapped), 1.0f);
    EXPECT_FALSE(squashOf(tapped)->IsPress_());

    // A tap and, while it still squashes, a press that turns into a scroll: back to full size.
    tw.Press(At(tapped->gameObject()));
    tw.Step();
    tw.Release();
    tw.Step(2);
    tw.Press(At(tapped->gameObject()));
    tw.StepSeconds(0.4);  // held still past the squash's end, then scrolled
    tw.DragBy({25, 0}, 6);
    tw.Release();
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(scaleOf(tapped), 1.0f);

    // A drag along the row from another swatch scrolls it and leaves the colour and the swatch be.
    ColorSelect* dragged = inView[2];
    const float rowBefore = colours->content.Get()->localPosition().x;
    tw.Press(At(dragged->gameObject()));
    tw.DragBy({-25, 0}, 6);
    tw.Release();
    tw.StepSeconds(0.3);
    EXPECT_LT(colours->content.Get()->localPosition().x, rowBefore - 0.5f) << "the row scrolled";
    EXPECT_EQ(icon->indexColor(), tapped->value) << "the drag chose nothing";
    EXPECT_FALSE(squashOf(dragged)->IsPress_());
    EXPECT_FLOAT_EQ(scaleOf(dragged), 1.0f);
    // And the next tap is answered again.
    tw.Press(At(dragged->gameObject()));
    tw.Step();
    tw.Release();
    EXPECT_EQ(icon->indexColor(), dragged->value);
}

// The spray on the top pair at full length: its grow leaves both pieces as they are, and once it is
// put away nothing on the head stays lit, so the next spray lifted over no hair goes back at once
// rather than staying in the hand for a piece no probe is over.
TEST_F(StylingMenuTest, TheSprayOnTheLongestTopPairLeavesNothingLitForTheNextLift) {
    engine::GameObject* icon = w.Find(content::kIconSpray);
    ASSERT_NE(icon, nullptr);
    engine::GameObject* spray = icon->GetComponent<CreatClone>()->Clone.Get();
    ASSERT_NE(spray, nullptr);
    HairComponent* L1 = w.Find("L1")->GetComponent<HairComponent>();
    HairComponent* R1 = w.Find("R1")->GetComponent<HairComponent>();
    ASSERT_EQ(L1->DefaultSize, 4);
    ASSERT_EQ(R1->DefaultSize, 4);
    auto anyLit = [&] {
        for (HairComponent* piece : w.FindObjectsOfType<HairComponent>())
            if (piece->IsSelect) return true;
        return false;
    };
    // The middle of the pair's box, where the spray's probe must go.
    engine::GameObject* box = w.FindWithTag("BoxL1_R1");
    ASSERT_NE(box, nullptr);
    const auto* area = box->GetComponent<engine::Collider2D>();
    engine::Vector2 sum{0, 0};
    int inside = 0;
    for (float dx = -2; dx <= 2; dx += 0.1f)
        for (float dy = -2; dy <= 2; dy += 0.1f)
            if (const engine::Vector2 p{At(box).x + dx, At(box).y + dy}; area->OverlapPoint(p)) {
                sum = {sum.x + p.x, sum.y + p.y};
                ++inside;
            }
    ASSERT_GT(inside, 0);

    Reveal(icon);
    Flick(icon);
    ASSERT_TRUE(spray->activeSelf());
    const engine::Vector2 nozzle = At(spray->transform()->Find("BoxCheck")->gameObject());
    const engine::Vector2 reach{nozzle.x - At(spray).x, nozzle.y - At(spray).y};
    tw.DragTo({sum.x / inside - reach.x, sum.y / inside - reach.y}, 10);
    tw.Step(3);
    ASSERT_TRUE(L1->IsSelect && R1->IsSelect) << "the probe lights the pair";
    tw.Release();
    tw.StepSeconds(1.5);
    ASSERT_FALSE(spray->activeSelf()) << "sprayed and put away";
    EXPECT_EQ(R1->DefaultSize, 4);
    EXPECT_FALSE(anyLit()) << "no piece stays lit with the spray away";

    Reveal(icon);
    Flick(icon);
    ASSERT_TRUE(spray->activeSelf());
    tw.Release();  // at the tray, the probe never near the hair
    tw.Step(2);
    EXPECT_FALSE(spray->activeSelf()) << "lifted over no hair, the spray goes back at once";
    EXPECT_TRUE(icon->activeSelf());
}

// The hand that shows the next tool never points at something a panel covers: it hides while
// one is open and comes back when it closes.
TEST_F(StylingMenuTest, TheHintHandHidesUnderAPanel) {
    tw.Step();
    engine::GameObject* hand = w.Find("HelpNext");
    ASSERT_NE(hand, nullptr);
    auto shown = [&] {
        for (auto* r : hand->transform()->GetChild(0)->gameObject()->GetComponents<engine::SpriteRenderer>())
            if (!r->enabled()) return false;
        return true;
    };
    ASSERT_TRUE(shown());
    auto* colours = w.FindObjectOfType<CreatColorClone>();
    colours->ShowGui();
    tw.Step();
    EXPECT_FALSE(shown());
    colours->ShowGui();
    tw.Step();
    EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace salon::testing::scene
