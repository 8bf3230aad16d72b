// The parents' gate: a right answer lets the address out once, a wrong one or the close button
// never does; each question is new; it answers while the game is paused, and nothing behind it
// can be pressed while it asks.
#include "game/gate/GrownUpCheck.hpp"
// The parents' gate: the product's two digits typed on its pad let the address out once; a wrong
// answer shows wrong, rests the keys and asks anew; the close key never lets anything out; a
// child tapping at random almost never gets through; it answers while the game is paused, and
// nothing behind it can be pressed while it asks.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/prefabs/GrownUpCheck.hpp"
#include "game/ui/TapButton.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/support/GrownUpAnswer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::gate {
namespace {

namespace art = salon::art;
using content::GrownUpKeyName;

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
        tw.Press(Where(name));
        tw.Release();
    }
    void Type(const std::array<int, GrownUpCheck::kDigits>& digits) {
        for (int d : digits) Tap(GrownUpKeyName(d));
    }
    void Ask() {
        check->Ask([this] { ++passed; });
        tw.Step();
    }
    // The digit a renderer shows, as the grown-up sees it; -1 for none.
    int Digit(const engine::SpriteRenderer* r) const {
        for (int d = 0; d < 10; ++d)
            if (r && r->enabled() && r->sprite && r->sprite == check->digits[static_cast<size_t>(d)]) return d;
        return -1;
    }
    int Shown(const GrownUpCheck::NumberView& v) const {
        const int tens = Digit(v.tens.Get()), ones = Digit(v.ones.Get());
        return tens < 0 ? ones : tens * 10 + ones;
    }
    int Box(int i) const { return Digit(check->typed[static_cast<size_t>(i)].Get()); }
    bool BoxesRed() const {
        for (const auto& box : check->boxes)
            if (!engine::Color::Same(box->color, GrownUpCheck::kWrongTint)) return false;
        return true;
    }
    int WrongSounds() {
        int n = 0;
        for (const auto& clip : tw.playedClips()) n += clip == sounds::kGateWrong;
        return n;
    }
};

TEST_F(GrownUpCheckTest, AGrownUpTypingTheProductPassesAtTheFirstTryAndOnlyOnce) {
    for (int d = 0; d < 10; ++d) ASSERT_NE(check->digits[static_cast<size_t>(d)], nullptr) << "digit " << d << " not drawn";
    EXPECT_FALSE(check->IsAsking());
    Ask();
    ASSERT_TRUE(check->IsAsking());
    // What is drawn is the question asked, and the boxes wait empty.
    EXPECT_EQ(Shown(check->left), check->Left_());
    EXPECT_EQ(Shown(check->right), check->Right_());
    EXPECT_EQ(Box(0), -1);
    EXPECT_EQ(Box(1), -1);

    const auto digits = GrownUpDigits(*check);
    Tap(GrownUpKeyName(digits[0]));
    EXPECT_EQ(Box(0), digits[0]) << "the first digit shows in the first box";
    EXPECT_EQ(Box(1), -1);
    EXPECT_EQ(passed, 0) << "one digit judges nothing";
    Tap(GrownUpKeyName(digits[1]));
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(check->IsAsking());
    EXPECT_EQ(WrongSounds(), 0);

    check->Choose(digits[0]);  // late taps on a closed panel
    check->Choose(digits[1]);
    tw.Step(5);
    EXPECT_EQ(passed, 1);
    Ask();
    EXPECT_EQ(check->TypedCount_(), 0) << "a new asking starts with empty boxes";
}

TEST_F(GrownUpCheckTest, AWrongAnswerShowsWrongRestsTheKeysAndThenAsksAnew) {
    Ask();
    const int asked = check->Answer_();
    const engine::Vector3 rest = check->answer->localPosition();
    Type(GrownUpDigits(*check, false));
    const double wrongAt = tw.world().time().unscaledTime;
    ASSERT_TRUE(check->IsAsking()) << "a wrong answer keeps asking";
    EXPECT_TRUE(check->Resting_());
    EXPECT_EQ(check->Typed_(), asked + 1) << "the wrong digits stay in sight";
    EXPECT_TRUE(BoxesRed());
    EXPECT_EQ(WrongSounds(), 1);
    bool shook = false;
    for (int i = 0; i < 10; ++i, tw.Step()) shook |= check->answer->localPosition().x != rest.x;
    EXPECT_TRUE(shook) << "the boxes shake";

    // While the keys rest, the right answer does nothing: not typed, not passed.
    Type(GrownUpDigits(*check));
    Tap("GrownUpClear");
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(check->Typed_(), asked + 1);
    EXPECT_EQ(check->Answer_(), asked);
    EXPECT_EQ(WrongSounds(), 1);

    tw.StepSeconds(GrownUpCheck::kRestSeconds - 0.1 - (tw.world().time().unscaledTime - wrongAt));
    EXPECT_TRUE(check->Resting_()) << "the rest is not cut short";
    tw.StepSeconds(0.12);
    ASSERT_FALSE(check->Resting_());
    EXPECT_NE(check->Answer_(), asked) << "a new question after the rest";
    EXPECT_EQ(Shown(check->left) * Shown(check->right), check->Answer_());
    EXPECT_EQ(Box(0), -1);
    EXPECT_EQ(Box(1), -1);
    EXPECT_FALSE(BoxesRed());
    EXPECT_EQ(check->answer->localPosition().x, rest.x) << "the boxes are back in place";
    Type(GrownUpDigits(*check));
    EXPECT_EQ(passed, 1);
}

TEST_F(GrownUpCheckTest, TheTakeBackKeyOrATapBesideTheKeysUndoesADigitAndTheCloseKeyNeverPasses) {
    Ask();
    const auto digits = GrownUpDigits(*check);
    Tap(GrownUpKeyName((digits[0] + 1) % 10));  // a slip of the finger
    Tap("GrownUpClear");
    EXPECT_EQ(Box(0), -1) << "taken back";
    // A tap beside the keys takes a typed digit back too: on the card beside the pad, on the dim.
    for (const engine::Vector2 beside : {engine::Vector2{-3.0f, Where("GrownUpCard").y}, engine::Vector2{0, -5.7f}}) {
        Tap(GrownUpKeyName(digits[0]));
        ASSERT_EQ(Box(0), digits[0]);
        tw.Press(beside);
        tw.Release();
        EXPECT_EQ(Box(0), -1) << "tapped beside at " << beside.x << ", " << beside.y;
    }
    tw.Press(Where(GrownUpKeyName(digits[0])));
    tw.DragTo({0, 5.8f});
    tw.Release();
    EXPECT_EQ(check->TypedCount_(), 0) << "the finger changed its mind";
    Type(digits);
    EXPECT_EQ(passed, 1) << "the slip cost nothing";

    Ask();
    Tap(GrownUpKeyName(GrownUpDigits(*check)[0]));
    Tap("GrownUpClose");
    EXPECT_FALSE(check->IsAsking());
    Ask();
    TypeGrownUpAnswer(*check, false);
    Tap("GrownUpClose");
    EXPECT_FALSE(check->IsAsking()) << "the way out stays open while the keys rest";
    tw.StepSeconds(GrownUpCheck::kRestSeconds + 0.1);
    EXPECT_FALSE(check->IsAsking());
    EXPECT_FALSE(BoxesRed());
    EXPECT_EQ(passed, 1);
}

TEST_F(GrownUpCheckTest, EachQuestionIsNewAndItsAnswerTakesBothBoxes) {
    int last = 0;
    std::set<int> products;
    for (int i = 0; i < 40; ++i) {
        Ask();
        const int product = check->Answer_();
        EXPECT_NE(product, last) << "asked the same twice running";
        last = product;
        products.insert(product);
        for (int f : {check->Left_(), check->Right_()}) {
            EXPECT_GE(f, GrownUpCheck::kLowest);
            EXPECT_LE(f, GrownUpCheck::kHighest);
        }
        EXPECT_GE(product, 10);
        EXPECT_LE(product, 99);
        EXPECT_NE(product % 11, 0) << "a child hammering one key would type it";
        check->Close();
    }
    EXPECT_GT(products.size(), 10u);
}

TEST_F(GrownUpCheckTest, ThePadFitsTheScreenAndNoTwoKeysShareAPoint) {
    Ask();
    std::vector<std::string> keys{"GrownUpClear", "GrownUpClose"};
    for (int d = 0; d < 10; ++d) keys.push_back(GrownUpKeyName(d));
    struct Area {
        engine::Vector2 at, half;
    };
    std::vector<Area> areas;
    for (const auto& name : keys) {
        const engine::GameObject* key = tw.world().Find(name);
        ASSERT_NE(key, nullptr) << name;
        const auto* box = key->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << name;
        const Area a{Where(name), box->size * 0.5f};
        EXPECT_GE(a.half.x * 2 * art::kPixelsPerUnit, 120) << name << " is too small for a finger";
        EXPECT_GE(a.half.y * 2 * art::kPixelsPerUnit, 120) << name << " is too small for a finger";
        EXPECT_LE(std::abs(a.at.x) + a.half.x, art::kScreenWidth / 2) << name << " leaves the screen";
        EXPECT_LE(std::abs(a.at.y) + a.half.y, art::kScreenHeight / 2) << name << " leaves the screen";
        for (const Area& b : areas)
            EXPECT_TRUE(std::abs(a.at.x - b.at.x) >= a.half.x + b.half.x ||
                        std::abs(a.at.y - b.at.y) >= a.half.y + b.half.y)
                << name << " overlaps another key";
        areas.push_back(a);
    }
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
    tw.Press({0, -4.8f});  // below the panel
    tw.Release();
    ASSERT_TRUE(check->IsAsking());

    // The pause dialog stops time; the parents' corner may sit on top of it. The rest after a
    // wrong answer still ends.
    tw.world().SetTimeScale(0);
    Type(GrownUpDigits(*check, false));
    ASSERT_TRUE(check->Resting_());
    tw.StepSeconds(GrownUpCheck::kRestSeconds + 0.05);
    ASSERT_FALSE(check->Resting_());
    Type(GrownUpDigits(*check));
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(check->IsAsking());
    tw.world().SetTimeScale(1);
    for (const auto& m : tw.sentMessages()) EXPECT_NE(m, "GameButton.Pressed") << "pressed through the panel";
    Tap("GameButton");  // closed, the panel is out of the way again
    EXPECT_TRUE(tw.recorder().Contains(Recorder::Kind::Message, "GameButton.Pressed"));
}

// A child who gets hold of the phone: ten taps anywhere on the screen, then the check is put away
// and asked again; through the real prefab and the real input path. Quick taps run into the rest
// after a wrong answer, slow ones outlast it, so both rhythms are tried.
TEST(GrownUpCheckTapper, ARandomTapperPassesLessThanOnceInAHundredTries) {
    struct Rhythm {
        const char* name;
        double frame;            // seconds; a tap is a press frame and a release frame
        int fewest, most;        // frames between taps
    };
    constexpr int kTries = 500, kTaps = 10;
    for (const Rhythm& r : {Rhythm{"three taps a second", 0.05, 2, 8}, Rhythm{"a tap a second", 0.1, 7, 9}}) {
        SCOPED_TRACE(r.name);
        int tries = 0, passes = 0, judged = 0;
        for (unsigned seed : {11u, 23u, 37u, 41u}) {
            TestWorld tw{r.frame};
            GrownUpCheck* check = nullptr;
            tw.Build([&](engine::World& w) {
                salon::content::SceneBuilder b(w);
                check = salon::content::MakeGrownUpCheck(b, {.seed = seed});
            });
            tw.Step();
            std::mt19937 finger(seed);
            std::uniform_real_distribution<float> x(-art::kScreenWidth / 2, art::kScreenWidth / 2);
            std::uniform_real_distribution<float> y(-art::kScreenHeight / 2, art::kScreenHeight / 2);
            std::uniform_int_distribution<int> pause(r.fewest, r.most);
            for (int t = 0; t < kTries; ++t, ++tries) {
                bool passed = false, wrong = false;
                check->Ask([&passed] { passed = true; });
                tw.Step();
                for (int i = 0; i < kTaps && check->IsAsking(); ++i) {
                    tw.Press({x(finger), y(finger)});
                    tw.Release();
                    wrong |= check->Resting_();
                    tw.Step(pause(finger));
                }
                passes += passed;
                judged += passed || wrong;
                check->Close();
                tw.Step();
            }
        }
        ::testing::Test::RecordProperty(std::string(r.name) + " passes", passes);
        ::testing::Test::RecordProperty(std::string(r.name) + " judged", judged);
        // The finger does reach the pad: a good share of tries get an answer judged.
        EXPECT_GT(judged * 5, tries) << judged << " of " << tries << " tries typed an answer";
        EXPECT_LT(passes * 100, tries) << passes << " passes in " << tries << " tries";
    }
}

}  // namespace
}  // namespace salon::testing::gate
