// The parents' gate: a right answer lets the address out once, a wrong one or the close button
// never does; each question is new; it answers while the game is paused, and nothing behind it
// can be pressed while it asks.
#include "game/gate/GrownUpCheck.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "content/prefabs/GrownUpCheck.hpp"
#include "game/ui/TapButton.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::gate {
namespace {

class GrownUpCheckTest : public ::testing::Test {
protected:
    TestWorld tw{0.02};
    GrownUpCheck* check = nullptr;
    int passed = 0;

    void SetUp() override {
        tw.Build([this](engine::World& w) {
            salon::content::SceneBuilder b(w);
            check = salon::content::MakeGrownUpCheck(b, {.seed = 7});
        });
        tw.Step();
    }
    engine::Vector2 Where(const std::string& name) {
        const engine::GameObject* o = tw.world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        const engine::Vector3 p = o->transform()->position();
        return {p.x, p.y};
    }
    void Tap(const std::string& name) {
        const engine::Vector2 at = Where(name);
        tw.Press(at);
        tw.Release();
    }
    void Ask() {
        check->Ask([this] { ++passed; });
        tw.Step();
    }
    std::string Slot(int slot) const { return "Answer" + std::to_string(slot); }
    int WrongSlot() const { return (check->RightSlot_() + 1) % GrownUpCheck::kAnswers; }
    // The digits a number view shows, as the child sees them.
    int Shown(const GrownUpCheck::NumberView& v) const {
        auto digit = [this](const engine::SpriteRenderer* r) {
            for (int d = 0; d < 10; ++d)
                if (r && r->enabled() && r->sprite && r->sprite == check->digits[static_cast<size_t>(d)]) return d;
            return -1;
        };
        const int tens = digit(v.tens.Get()), ones = digit(v.ones.Get());
        return tens < 0 ? ones : tens * 10 + ones;
    }
};

TEST_F(GrownUpCheckTest, TheRightAnswerPassesOnceAndClosesThePanel) {
    for (int d = 0; d < 10; ++d) ASSERT_NE(check->digits[static_cast<size_t>(d)], nullptr) << "digit " << d << " not drawn";
    EXPECT_FALSE(check->IsAsking());
    Ask();
    ASSERT_TRUE(check->IsAsking());
    // What is drawn is the question asked, and the right tile holds its product.
    EXPECT_EQ(Shown(check->left), check->Left_());
    EXPECT_EQ(Shown(check->right), check->Right_());
    for (int s = 0; s < GrownUpCheck::kAnswers; ++s)
        EXPECT_EQ(Shown(check->answers[static_cast<size_t>(s)]), check->Answer_(s));
    EXPECT_EQ(check->Answer_(check->RightSlot_()), check->Left_() * check->Right_());

    Tap(Slot(check->RightSlot_()));
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(check->IsAsking());
    check->Choose(check->RightSlot_());  // a late second tap on a closed panel
    tw.Step(5);
    EXPECT_EQ(passed, 1);
}

TEST_F(GrownUpCheckTest, AWrongAnswerTheCloseButtonOrASlideOffNeverPass) {
    Ask();
    Tap(Slot(WrongSlot()));
    EXPECT_FALSE(check->IsAsking());

    Ask();
    Tap("GrownUpClose");
    EXPECT_FALSE(check->IsAsking());

    Ask();
    tw.Press(Where(Slot(check->RightSlot_())));
    tw.DragTo({0, 5});
    tw.Release();
    EXPECT_TRUE(check->IsAsking()) << "the finger changed its mind";
    check->Close();
    tw.Step(5);
    EXPECT_EQ(passed, 0);
}

TEST_F(GrownUpCheckTest, EachQuestionIsNewAndItsWrongAnswersAreDistinctAndPlausible) {
    std::pair<int, int> last{0, 0};
    std::set<int> products;
    for (int i = 0; i < 30; ++i) {
        Ask();
        const std::pair<int, int> q{check->Left_(), check->Right_()};
        EXPECT_NE(q.first * q.second, last.first * last.second) << "asked the same twice running";
        last = q;
        products.insert(q.first * q.second);
        for (int f : {q.first, q.second}) {
            EXPECT_GE(f, GrownUpCheck::kLowest);
            EXPECT_LE(f, GrownUpCheck::kHighest);
        }
        std::set<int> shown;
        for (int s = 0; s < GrownUpCheck::kAnswers; ++s) {
            shown.insert(check->Answer_(s));
            EXPECT_GT(check->Answer_(s), 0);
            EXPECT_LT(check->Answer_(s), 100);
        }
        EXPECT_EQ(shown.size(), 3u);
        check->Close();
    }
    EXPECT_GT(products.size(), 10u);
}

TEST_F(GrownUpCheckTest, WorksWhileThePauseDialogStopsTimeAndShieldsTheGameBehind) {
    // A game button under the panel.
    auto* behind = tw.world().CreateGameObject("GameButton");
    behind->transform()->SetPosition({0, 0, 0});
    behind->AddComponent<engine::BoxCollider2D>()->size = {7, 11};
    auto* game = behind->AddComponent<TapButton>();
    game->receiver = behind;
    game->message = "Pressed";
    tw.Step();

    Ask();
    tw.Press({-3.2f, -5.5f});  // a corner of the screen, away from the panel
    tw.Release();
    tw.Press({0, -4.5f});  // below the panel
    tw.Release();
    ASSERT_TRUE(check->IsAsking());

    // The pause dialog stops time; the parents' corner may sit on top of it.
    tw.world().SetTimeScale(0);
    Tap(Slot(check->RightSlot_()));
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(check->IsAsking());
    tw.world().SetTimeScale(1);
    for (const auto& m : tw.sentMessages()) EXPECT_NE(m, "GameButton.Pressed") << "pressed through the panel";
    Tap("GameButton");  // closed, the panel is out of the way again
    EXPECT_TRUE(tw.recorder().Contains(Recorder::Kind::Message, "GameButton.Pressed"));
}

}  // namespace
}  // namespace salon::testing::gate
