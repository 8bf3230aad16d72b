/*
 * Checks three parts of a figure that move without the mood code: a mouth that maps expressions to
 * animator states, a pupil that leans towards the finger, and a randomizer that restarts a
 * skeleton's animation. Each group builds its own small world, steps or presses through TestWorld,
 * and reads the result back from the animator, the transform or the animation clock. The pupil
 * tests work in two spaces, placing the finger in the world and measuring the lean in the head's
 * local space. The figure tests recognise a change by the animation's time running backwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/character/EyeController.hpp"
#include "game/character/Mouth.hpp"
#include "game/character/RandomeSpineAnim.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/SkeletonAnimation.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::character {
namespace {

using engine::Animator;
using engine::Vector3;
using MyState = Mouth::MyState;

// A mouth whose values differ from the expressions' own numbers, so a mix-up shows.
Mouth* MakeMouth(engine::World& w, MyState initial, bool configured = true) {
    engine::GameObject* o = w.CreateGameObject("Mouth");
    o->AddComponent<Animator>();
    Mouth* m = o->AddComponent<Mouth>();
    if (configured) {
        m->stateVuive = 10;
        m->stateBuon = 11;
        m->stateCuoi = 12;
        m->stateNoichuyen = 13;
        m->stateAnuong = 14;
        // Set while the world is being built, before the first frame, because that is when the
        // mouth shows its starting expression. With configured false, initial is ignored and the
        // mouth keeps its own default.
        m->mstate = initial;
    }
    return m;
}

int MouthState(const Mouth* m) { return m->gameObject()->GetComponent<Animator>()->GetInteger(Animator::kState); }

TEST(MouthTest, EachExpressionShowsItsConfiguredState) {
    TestWorld tw;
    Mouth* m = nullptr;
    tw.Build([&](engine::World& w) { m = MakeMouth(w, MyState::_Cuoi); });
    tw.Step();
    EXPECT_EQ(MouthState(m), 12) << "the configured expression is shown when the mouth first becomes active";
    const std::pair<MyState, int> table[] = {{MyState::_Vuive, 10}, {MyState::_Buon, 11}, {MyState::_Cuoi, 12},
                                             {MyState::_Noichuyen, 13}, {MyState::_Anuong, 14}};
    for (auto [expression, value] : table) {
        m->ChangeState(expression);
        EXPECT_EQ(MouthState(m), value) << static_cast<int>(expression);
    }
    // The table's last row left 14 showing, so an unchanged mouth still reads 14.
    m->ChangeState(static_cast<MyState>(5));
    EXPECT_EQ(MouthState(m), 14) << "an unknown expression changes nothing";
    // A plain number stands for the expression here: 1 is _Buon, which must show its configured 11
    // and not 1.
    m->gameObject()->SendMessage("ChangeState", 1);
    EXPECT_EQ(MouthState(m), 11);
}

TEST(MouthTest, DefaultMouthIsSad) {
    TestWorld tw;
    Mouth* m = nullptr;
    tw.Build([&](engine::World& w) {
        // The _Buon passed here has no effect, since false skips the assignment. The 7 can
        // therefore show only if the mouth's own default is sad.
        m = MakeMouth(w, MyState::_Buon, false);
        m->stateBuon = 7;
    });
    EXPECT_EQ(m->mstate, MyState::_Buon);
    tw.Step();
    EXPECT_EQ(MouthState(m), 7);
}

// A pupil resting off its parent's origin, in a head high above the world's origin, as the
// customer's eyes are: the pupil's local rest and its place in the world differ a lot.
class PupilTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::GameObject* head = nullptr;
    EyeController* eye = nullptr;
    const Vector3 rest{0.5f, -0.22f, 0};

    void SetUp() override {
        tw.Build([this](engine::World& w) {
            head = w.CreateGameObject("Head");
            head->transform()->SetLocalPosition({0.2f, 2.0f, 0});
            engine::GameObject* pupil = w.CreateGameObject("Pupil", head->transform());
            pupil->transform()->SetLocalPosition(rest);
            eye = pupil->AddComponent<EyeController>();
        });
        tw.Step();
    }
    // Measured in the head's space, so moving, turning or scaling the head leaves it unchanged,
    // and a resting pupil gives zero.
    Vector3 Offset() const { return eye->transform()->localPosition() - rest; }
    // Where the pupil rests, in the world.
    engine::Vector2 RestInWorld() const {
        // With the head at (0.2, 2.0), neither turned nor scaled, the rest (0.5, -0.22) lies at
        // (0.7, 1.78) in the world.
        const Vector3 p = head->transform()->TransformPoint(rest);
        return {p.x, p.y};
    }
};

TEST_F(PupilTest, LooksTowardsTheFingerAtExactlyItsReach) {
    EXPECT_FLOAT_EQ(eye->rot, 0.015f);
    struct Case {
        const char* what;
        Vector3 headAt;
        float headTurn, headScale;
        engine::Vector2 finger;  // from the pupil's rest, in the world
        float dx, dy;            // expected direction, in the head's space
    };
    const float s = std::sqrt(0.5f);
    // "Just below" puts the finger at world height 1.78 - 0.3 = 1.48. That is under the pupil but
    // above its local -0.22, so comparing the finger with the local position would turn the eye
    // up. In the last case a head turned 90 degrees sees world right as its own down, and the
    // reach stays 0.015 in head units although the scale is 2.
    const Case cases[] = {
        {"right", {0.2f, 2.0f, 0}, 0, 1, {3, 0}, 1, 0},
        {"left", {0.2f, 2.0f, 0}, 0, 1, {-3, 0}, -1, 0},
        {"above", {0.2f, 2.0f, 0}, 0, 1, {0, 2}, 0, 1},
        {"just below, under a high head", {0.2f, 2.0f, 0}, 0, 1, {0, -0.3f}, 0, -1},
        {"down right", {0.2f, 2.0f, 0}, 0, 1, {2, -2}, s, -s},
        {"right, in a head turned a quarter and scaled", {-1, 1, 0}, 90, 2, {3, 0}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        head->transform()->SetLocalPosition(c.headAt);
        head->transform()->SetLocalEulerZ(c.headTurn);
        head->transform()->SetLocalScale({c.headScale, c.headScale, 1});
        // Taken after the head has been placed, since the rest point in the world moves with it.
        const engine::Vector2 at = RestInWorld();
        tw.Press({at.x + c.finger.x, at.y + c.finger.y});
        const Vector3 d = Offset();
        EXPECT_NEAR(d.x, c.dx * 0.015f, 1e-4f);
        EXPECT_NEAR(d.y, c.dy * 0.015f, 1e-4f);
        EXPECT_FLOAT_EQ(d.z, 0);
        tw.Release();
    }
}

TEST_F(PupilTest, StaysInsideItsWhiteWhereverTheFingerGoes) {
    // Changed after the first frame, so the pupil has to use the current value and not one kept
    // from its start.
    eye->rot = 0.03f;
    const engine::Vector2 at = RestInWorld();
    // Two fingers are only 0.01 from the rest, nearer than the reach of 0.03. The pupil still goes
    // the full 0.03: distance decides nothing, only direction does.
    const engine::Vector2 fingers[] = {{at.x + 0.01f, at.y}, {100, 100}, {-50, 3}, {at.x, at.y - 0.01f}};
    for (auto f : fingers) {
        tw.Press(f);
        const Vector3 d = Offset();
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.03f, 1e-4f) << f.x << "," << f.y;
        tw.Release();
    }
}

TEST_F(PupilTest, FollowsWhilePausedAndRestsWhenTheFingerIsOnItsRest) {
    tw.world().SetTimeScale(0);
    const engine::Vector2 at = RestInWorld();
    tw.Press({at.x + 3, at.y});
    EXPECT_NEAR(Offset().x, 0.015f, 1e-4f);
    // A finger exactly on the rest gives a direction of zero length, which cannot be normalised.
    // The pupil must then sit at its rest, not keep its last lean.
    tw.DragTo(at, 1);
    EXPECT_NEAR(Offset().x, 0, 1e-4f);
    EXPECT_NEAR(Offset().y, 0, 1e-4f);
}

// A figure with the three animations, long and looping so that their time shows when one restarts.
class FigureTest : public ::testing::Test {
protected:
    TestWorld tw{0.1};
    engine::SkeletonAnimation* figure = nullptr;
    RandomeSpineAnim* randomizer = nullptr;

    void Make(bool loopRandom, bool started) {
        tw.Build([&](engine::World& w) {
            engine::GameObject* o = w.CreateGameObject("Figure");
            figure = o->AddComponent<engine::SkeletonAnimation>();
            figure->AddBone("arm");
            for (const char* name : {"1", "2", "3"})
                figure->AddAnimation(
                    engine::AnimationClip::Builder(name).Loop().Length(100).Rotation("arm", {{0, 0}, {100, 90}}).Build());
            // Without this the figure has animations but none playing, and its name reads as
            // empty.
            if (started) figure->SetAnimation("1", true);
            randomizer = o->AddComponent<RandomeSpineAnim>();
            randomizer->animation = figure;
            randomizer->isLoopRandome = loopRandom;
        });
    }
};

// The game times of the frames in which the figure's animation started again, over `seconds`.
std::vector<double> Changes(TestWorld& tw, const engine::SkeletonAnimation* figure, double seconds,
                            std::set<std::string>* names = nullptr) {
    std::vector<double> at;
    float before = figure->animationTime();
    const double end = tw.world().time().time + seconds;
    while (tw.world().time().time < end) {
        tw.Step();
        // The clips last 100 s and the tests only seconds, so a clip never wraps by itself and a
        // smaller time means a restart. Comparing names instead would miss a draw of the animation
        // already playing.
        if (figure->animationTime() < before) {
            at.push_back(tw.world().time().time);
            if (names) names->insert(figure->AnimationName());
        }
        before = figure->animationTime();
    }
    return at;
}

TEST_F(FigureTest, ChangesAnimationEveryTwoSeconds) {
    Make(true, true);
    std::set<std::string> names;
    // Six waits of 2 s end at 12 s. The extra 0.05 lets one more frame run past that, without room
    // for a seventh change.
    const auto at = Changes(tw, figure, 12.05, &names);
    ASSERT_EQ(at.size(), 6u);
    double last = 0;
    for (double t : at) {
        EXPECT_GE(t - last, 2.0 - 1e-6) << "at " << t;
        // A wait ends on a frame, so a change may come up to one frame late: between 2.0 s and 2.1
        // s after the last, with a little room for rounding.
        EXPECT_LE(t - last, 2.0 + tw.frameSeconds() + 1e-6) << "at " << t;
        last = t;
    }
    EXPECT_TRUE(figure->loop());
    EXPECT_GT(names.size(), 1u);
    for (const auto& name : names) EXPECT_TRUE(name == "1" || name == "2" || name == "3") << name;
}

TEST_F(FigureTest, ChangesNothingWhenToldNotToOrWhenTheFigureNeverStarted) {
    Make(false, true);
    EXPECT_TRUE(Changes(tw, figure, 5).empty());
    EXPECT_EQ(figure->AnimationName(), "1");

    // Points figure and randomizer at new objects, so the check below concerns the figure that was
    // never started.
    Make(true, false);
    tw.StepSeconds(5);
    EXPECT_EQ(figure->AnimationName(), "");
}

TEST_F(FigureTest, SwitchedOffDuringAWaitItChangesOnceMoreAndThenStops) {
    Make(true, true);
    // One change has passed at about 2 s and the next wait is running. Switching off now still
    // lets that wait end in a change near 4 s. The 6 s watched would have held three changes, near
    // 4, 6 and 8 s, had it gone on.
    tw.StepSeconds(2.5);
    randomizer->isLoopRandome = false;
    EXPECT_EQ(Changes(tw, figure, 6).size(), 1u);
}

}  // namespace
}  // namespace salon::testing::character
