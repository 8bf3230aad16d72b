#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/SalonScene.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/LockPoint.hpp"
#include "game/hints/ShowNextStep.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

// The first level asks for a short wavy pink fringe (L1, R1: style 1, length 2), straight pink
// side locks (L2, R2: style 3, length 4) and long untidy pink outer locks (style 2, length 4, as
// she comes), no crown; she comes in untidy (2), long (4) and brown.
class NextStepHint : public ::testing::Test {
protected:
    TestWorld tw;
    engine::World& w = tw.world();
    ShowNextStep* next = nullptr;
    engine::GameObject* hand = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
        ASSERT_TRUE(content::SkipToTheTray(w));
        tw.Step();
        next = w.FindObjectOfType<ShowNextStep>();
        ASSERT_NE(next, nullptr);
        hand = w.Find("HelpNext");
        ASSERT_NE(hand, nullptr);
    }
    HairComponent* Piece(const char* name) { return w.Find(name)->GetComponent<HairComponent>(); }
    std::string Pointee() { return next->pointsAt() ? next->pointsAt()->name : "nothing"; }
    // Out of the tray the way a finger does it: an upward flick on the icon.
    void FlickOut(const char* iconName) {
        const engine::Vector3 at = w.Find(iconName)->transform()->position();
        tw.Press({at.x, at.y});
        tw.DragBy({0, 8}, 4);
        tw.Step(2);
    }
};

TEST_F(NextStepHint, PointsAtWhatTheLookStillNeedsToolByToolThenAtTheDoneButton) {
    auto both = [&](const char* a, const char* b, const std::function<void(HairComponent&)>& op) {
        op(*Piece(a));
        op(*Piece(b));
    };
    auto cut = [](HairComponent& h) {
        h.SetColor_IsSelect();
        h.Cattoc();
    };
    constexpr int kPinkDye = 14;  // palette index of colour 0
    struct Step {
        const char* done;
        std::function<void()> change;
        const char* expected;
    } steps[] = {
        {"as she comes: the fringe is too long", [] {}, "IconKeo"},
        {"one cut: still too long", [&] { both("L1", "R1", cut); }, "IconKeo"},
        {"cut to length: the side locks want straightening", [&] { both("L1", "R1", cut); }, "IconLamthangtoc"},
        {"straightened: the fringe wants waves", [&] { both("L2", "R2", [](HairComponent& h) { h.Lamthangtoc(); }); },
         "IconLamxoan1"},
        {"waved: everything wants pink", [&] { both("L1", "R1", [](HairComponent& h) { h.Lamxoan1(); }); }, "IconThuocnhuom"},
        {"all pink: nothing left but done",
         [&] {
             for (const char* p : {"L1", "L2", "L3", "R1", "R2", "R3"}) Piece(p)->SetColor(kPinkDye);
         },
         "BtDone"},
    };
    for (const auto& s : steps) {
        s.change();
        tw.Step();
        EXPECT_EQ(Pointee(), s.expected) << s.done;
        ASSERT_TRUE(hand->activeInHierarchy()) << s.done;
        const engine::Vector3 tip = hand->transform()->position(), at = w.Find(s.expected)->transform()->position();
        EXPECT_NEAR(tip.x, at.x + next->tapOffset.x, 0.01f) << s.done;
        EXPECT_NEAR(tip.y, at.y + next->tapOffset.y, 0.01f) << s.done;
    }
    // A side lock cut too short wants the spray, scrolled out of the row: the hand shows the
    // row's end on that side, where the child can scroll it into view.
    cut(*Piece("L2"));
    tw.Step();
    EXPECT_EQ(Pointee(), "IconBinhmoctoc");
    auto* row = engine::ScrollRect::FindInParents(*w.Find("IconKeo"));
    const engine::Vector3 tip = hand->transform()->position() - next->tapOffset;
    ASSERT_FALSE(row->ViewportContains({w.Find("IconBinhmoctoc")->transform()->position().x, tip.y}));
    EXPECT_TRUE(row->ViewportContains({tip.x, tip.y}));
    EXPECT_GT(tip.x, 1.5f) << "at the right end, towards the spray";
}

TEST_F(NextStepHint, WithAToolOutItPointsAtTheLockToWorkOnOrGoes) {
    FlickOut("IconKeo");
    ASSERT_TRUE(w.Find("Keo")) << "the scissors are out";
    EXPECT_EQ(Pointee(), "L1") << "the fringe is the one too long";
    const engine::Vector3 tip = hand->transform()->position();
    bool onIt = false;
    engine::Transform* boxes = Piece("L1")->transform()->GetChild(0);
    for (int i = 0; i < boxes->childCount(); ++i)
        if (auto* area = boxes->GetChild(i)->gameObject()->GetComponent<engine::PolygonCollider2D>())
            onIt = onIt || area->OverlapPoint({tip.x, tip.y});
    EXPECT_TRUE(onIt) << "the fingertip is on the lock a child can see";

    tw.Release();  // over no hair: the scissors go back
    tw.StepSeconds(0.5);
    EXPECT_EQ(Pointee(), "IconKeo") << "back on the tray with the icon";

    // Nothing wants curls of the second kind: with that curler out the hand has nothing to show.
    FlickOut("IconLamxoan2");
    ASSERT_TRUE(w.Find("Lamxoan2"));
    EXPECT_EQ(Pointee(), "nothing");
    EXPECT_FALSE(hand->activeInHierarchy());
    tw.Release();
}

// A level that asks for a crown: with the hair right the hand goes to the crowns (far along the
// row, so it shows the row's end), and to the done button once she wears the one asked for.
TEST(NextStepHintCrown, WithTheHairRightItAsksForTheCrownThenDone) {
    TestWorld tw;
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene("NV_Daden1"));
    tw.Step();
    ASSERT_TRUE(content::SkipToTheTray(w));
    tw.Step();
    auto* next = w.FindObjectOfType<ShowNextStep>();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->need.size(), next->pieces.size());
    ASSERT_TRUE(next->crownNeed && next->crownWorn);
    for (size_t i = 0; i < next->pieces.size(); ++i) {
        HairComponent* piece = next->pieces[i].Get();
        piece->DefaultType = next->need[i].type;
        piece->DefaultSize = next->need[i].size;
        for (size_t c = 0; c < piece->Color.size(); ++c)
            if (engine::Color::Same(piece->Color[c], next->need[i].Color)) piece->ColorValue = static_cast<int>(c);
    }
    tw.Step();
    ASSERT_NE(next->pointsAt(), nullptr);
    EXPECT_EQ(next->pointsAt()->name, "IconVuongmien");
    const engine::Vector3 tip = w.Find("HelpNext")->transform()->position() - next->tapOffset;
    EXPECT_TRUE(engine::ScrollRect::FindInParents(*w.Find("IconKeo"))->ViewportContains({tip.x, tip.y}));

    next->crownWorn->sprite = next->crownNeed;
    tw.Step();
    ASSERT_NE(next->pointsAt(), nullptr);
    EXPECT_EQ(next->pointsAt()->name, "BtDone");
}

// Free play has no look to reach: the hand only suggests where to start.
TEST(NextStepHintFree, SuggestsTheFirstToolInFreePlay) {
    TestWorld tw;
    ASSERT_TRUE(tw.runtime().LoadScene("ModeFree"));
    tw.Step(3);
    auto* next = tw.world().FindObjectOfType<ShowNextStep>();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->pointsAt(), nullptr);
    EXPECT_EQ(next->pointsAt()->name, "IconKeo");
}

}  // namespace
}  // namespace salon::testing::scene
