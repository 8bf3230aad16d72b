// The press feedback of buttons and props: squash or swell, then the message; taps that slide,
// start outside a list's visible part, or come while paused or locked, send nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/state/PrefKeys.hpp"
#include "game/ui/TweenPress.hpp"
#include "game/ui/TweenPress2.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::ui {
namespace {

// Length of one phase of the effect. Two phases run before the message, so it is due 0.4 s after a
// tap.
constexpr float kEff = 0.2f;
// Messages are recorded as the receiver's name, a dot and the message's name, so this must match
// the constructor below.
constexpr const char* kSent = "Receiver.Clicked";

// A 1 x 1 button at `at` whose feedback tells "Receiver" "Clicked".
template <class Press>
struct Button {
    engine::GameObject* object = nullptr;
    Press* press = nullptr;

    Button(TestWorld& tw, engine::Vector3 at = {}) {
        engine::World& w = tw.world();
        engine::GameObject* receiver = w.Find("Receiver");
        // Created only when missing, so that further buttons in one world would share a receiver
        // and Sent would count them all.
        if (!receiver) receiver = w.CreateGameObject("Receiver");
        object = w.CreateGameObject("Button");
        object->transform()->SetPosition(at);
        // A side of 1 puts the edges 0.5 from the centre, the distance the slide tests below are
        // measured against.
        object->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        press = object->AddComponent<Press>();
        press->OJCallback = receiver;
        press->MessageCallback = "Clicked";
        press->timeEff = kEff;
        // One frame passes here, after the fields above are set. Tests that change more fields do
        // so after this first frame.
        tw.Step();
    }
    float Scale() const { return object->transform()->localScale().x; }
};

// Adds one for each recorded message that equals kSent, so a message sent twice shows up as 2.
int Sent(const TestWorld& tw) {
    int n = 0;
    for (const auto& m : tw.sentMessages()) n += m == kSent;
    return n;
}

// Press and release take a frame each, 0.02 s at the usual step. The timing below has to allow for
// that.
void Tap(TestWorld& tw, engine::Vector2 at) {
    tw.Press(at);
    tw.Release();
}

TEST(TweenPress, EachScaleTypeTimesItsMessageAtTwiceTheEffectAndEndsAtItsOwnSize) {
    struct Case {
        TweenPress::ScaleType type;
        // Scale after the first phase and at rest. ScaleIn_Out dips to 0.8 and returns, ScaleOut
        // grows to 1.1 and stays, and None does not move but still waits the full time before
        // sending.
        float middle, end;
    };
    for (const Case c : {Case{TweenPress::ScaleType::ScaleIn_Out, 0.8f, 1.0f},
                         Case{TweenPress::ScaleType::ScaleOut, 1.1f, 1.1f},
                         Case{TweenPress::ScaleType::None, 1.0f, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestWorld tw{0.01};
        Button<TweenPress> b(tw);
        b.press->scaleType = c.type;
        Tap(tw, {0, 0});
        tw.StepSeconds(kEff - 0.01);  // the end of the first phase
        EXPECT_NEAR(b.Scale(), c.middle, 0.01f);
        // The checks fall 0.19, 0.36 and 0.41 s after the tap, so the last two lie on either side
        // of the due time of 0.4 s.
        tw.StepSeconds(kEff - 0.03);
        EXPECT_EQ(Sent(tw), 0) << "sent before 2 x timeEff";
        tw.StepSeconds(0.05);
        EXPECT_EQ(Sent(tw), 1);
        EXPECT_NEAR(b.Scale(), c.end, 1e-4f);
        tw.StepSeconds(1);
        EXPECT_NEAR(b.Scale(), c.end, 1e-4f) << "a swollen button stays swollen";
    }
}

TEST(TweenPress, IsLockedDuringTheFeedbackAndForTheDelayAfterIt) {
    TestWorld tw{0.01};
    Button<TweenPress> b(tw);
    // The lock should last the 0.4 s of feedback plus this 1 s, about 1.4 s from the first tap.
    b.press->TimeDelayEnablePress = 1;
    Tap(tw, {0, 0});
    Tap(tw, {0, 0});  // during the feedback
    tw.StepSeconds(2 * kEff + 0.05);
    EXPECT_EQ(Sent(tw), 1);
    Tap(tw, {0, 0});  // within the delay
    tw.StepSeconds(2 * kEff + 0.05);
    // About 0.94 s have passed. A tap in the delay is dropped rather than kept for later, so the
    // count stays at 1.
    EXPECT_EQ(Sent(tw), 1);
    // This brings the time to about 1.54 s, past the end of the lock, and the next tap counts
    // again.
    tw.StepSeconds(0.6);
    EXPECT_FALSE(b.press->IsPress_());
    Tap(tw, {0, 0});
    tw.StepSeconds(2 * kEff + 0.05);
    EXPECT_EQ(Sent(tw), 2);
}

TEST(TweenPress, APressThatSlidesOffOrComesWhilePausedSendsNothing) {
    TestWorld tw{0.01};
    Button<TweenPress> b(tw);
    tw.Press({0, 0});
    tw.DragTo({2, 0});
    tw.Release();
    tw.StepSeconds(1);
    EXPECT_EQ(Sent(tw), 0);
    // A press that came to nothing must not leave the lock set, or the button would stay dead.
    EXPECT_FALSE(b.press->IsPress_());

    tw.world().SetTimeScale(0);
    Tap(tw, {0, 0});
    // Time runs again for a whole second, enough for a message. A tap made during the pause must
    // be lost, not just postponed.
    tw.world().SetTimeScale(1);
    tw.StepSeconds(1);
    EXPECT_EQ(Sent(tw), 0);
    EXPECT_NEAR(b.Scale(), 1, 1e-6f);
}

TEST(TweenPress, InAListOnlyATapThatStartsInsideTheLimitsAndDoesNotSlideCounts) {
    struct Case {
        const char* what;
        engine::Vector3 button;
        engine::Vector2 start, end;  // from the button's centre
        int sent;
    };
    // The length of the slide decides, not where it ends: 0.35 ends at 0.65, off the button, and
    // still counts, while 0.45 ends on the button and does not. The last two buttons sit at 2.5,
    // beyond the limits at 2.
    for (const Case c : {Case{"a tap", {0, 0, 0}, {0, 0}, {0, 0}, 1},
                         Case{"a short slide", {0, 0, 0}, {0, 0}, {0.3f, 0}, 1},
                         Case{"a short slide that ends off the button", {0, 0, 0}, {0, 0.3f}, {0, 0.65f}, 1},
                         Case{"a swipe of the list", {0, 0, 0}, {0, 0}, {0.45f, 0}, 0},
                         Case{"a tap left of the visible part", {-2.5f, 0, 0}, {0, 0}, {0, 0}, 0},
                         Case{"a tap right of the visible part", {2.5f, 0, 0}, {0, 0}, {0, 0}, 0}}) {
        SCOPED_TRACE(c.what);
        TestWorld tw{0.01};
        auto* minX = tw.world().CreateGameObject("Min");
        minX->transform()->SetPosition({-2, 0, 0});
        auto* maxX = tw.world().CreateGameObject("Max");
        maxX->transform()->SetPosition({2, 0, 0});
        Button<TweenPress> b(tw, c.button);
        b.press->PressInUI = true;
        b.press->CheckTouchByX = true;
        b.press->Min_x = minX;
        b.press->Max_x = maxX;
        // The cases give their points relative to the button, so the centre is added to get world
        // positions.
        const engine::Vector2 centre{c.button.x, c.button.y};
        tw.Press(centre + c.start);
        tw.DragTo(centre + c.end);
        tw.Release();
        tw.StepSeconds(2 * kEff + 0.05);
        EXPECT_EQ(Sent(tw), c.sent);
    }
}

TEST(TweenPress, ACollidingButtonThatSwitchesItsColliderOffWorksOnceAndHidesItsHint) {
    TestWorld tw{0.01};
    Button<TweenPress> b(tw);
    auto* help = tw.world().CreateGameObject("Help");
    b.press->myHelp = help;
    b.press->DisableCollider = true;
    tw.Step();
    Tap(tw, {0, 0});
    // The hint goes with the tap itself; the message has not had time to be sent yet.
    EXPECT_FALSE(help->activeSelf());
    tw.StepSeconds(1);
    // The first message went out long ago, so this tap finds a button at rest whose collider is
    // off.
    Tap(tw, {0, 0});
    tw.StepSeconds(1);
    EXPECT_EQ(Sent(tw), 1);
}

TEST(TweenPress, ClicksOnlyWithSoundOnAndTheSourceQuiet) {
    struct Case {
        const char* what;
        // The stored setting is inverted: 0 means sound on, 1 means muted.
        int isSound;
        bool sourceBusy;
        size_t clicks;
    };
    for (const Case c : {Case{"sound on", 0, false, 1}, Case{"muted", 1, false, 0},
                         Case{"the click still playing", 0, true, 1}}) {
        SCOPED_TRACE(c.what);
        TestWorld tw{0.01};
        // Written before the button exists, so the setting is in place from its first frame.
        tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), c.isSound);
        Button<TweenPress> b(tw);
        auto* source = b.object->AddComponent<engine::AudioSource>();
        b.press->PlaySoundClick = true;
        b.press->audioclick = engine::AudioClip::Silent("click", 5);
        b.press->TimeDelayEnablePress = 0;
        tw.Step();
        if (c.sourceBusy) {
            // The source plays the same clip the press would use, so a second start would raise
            // the count to 2.
            source->clip = b.press->audioclick;
            source->Play();
            tw.Step();
        }
        Tap(tw, {0, 0});
        tw.StepSeconds(1);
        size_t clicks = 0;
        for (const auto& clip : tw.playedClips()) clicks += clip == "click";
        EXPECT_EQ(clicks, c.clicks);  // the busy case's one is the click already playing
        EXPECT_EQ(Sent(tw), 1) << "the sound never holds up the message";
    }
}

TEST(TweenPress2, SquashesAndIsReadyAgainTheMomentItsMessageIsSent) {
    TestWorld tw{0.01};
    Button<TweenPress2> b(tw);
    Tap(tw, {0, 0});
    Tap(tw, {0, 0});  // ignored: still squashing; two frames
    // The ignored second tap already used 0.02 s, so this step is that much shorter than the one
    // in the TweenPress test and reaches the same moment.
    tw.StepSeconds(kEff - 0.03);
    EXPECT_NEAR(b.Scale(), 0.8f, 0.01f);
    tw.StepSeconds(kEff - 0.03);
    EXPECT_EQ(Sent(tw), 0);
    tw.StepSeconds(0.05);
    EXPECT_EQ(Sent(tw), 1);
    EXPECT_NEAR(b.Scale(), 1, 1e-4f);
    EXPECT_FALSE(b.press->IsPress_());
    // No wait comes before this tap: unlike the delayed lock above, the button has to accept it as
    // soon as the message is out.
    Tap(tw, {0, 0});
    tw.StepSeconds(2 * kEff + 0.05);
    EXPECT_EQ(Sent(tw), 2);
}

TEST(TweenPress2, ASlideOffSendsNothingAndDisablingTheAnimatorSetsThePoseStraight) {
    TestWorld tw{0.01};
    Button<TweenPress2> b(tw);
    tw.Press({0, 0});
    tw.DragTo({0, 2});
    tw.Release();
    tw.StepSeconds(1);
    EXPECT_EQ(Sent(tw), 0);

    auto* animator = b.object->AddComponent<engine::Animator>();
    b.press->DisableAnimator = true;
    // Stands for a pose an animation has left behind, swollen and tilted, which the press has to
    // clear.
    b.object->transform()->SetLocalScale({1.3f, 1.3f, 1});
    b.object->transform()->SetLocalEulerZ(15);
    tw.Step();
    Tap(tw, {0, 0});
    // Checked right after the tap, with no further step: the animator is off and the tilt gone
    // before the squash has run its course.
    EXPECT_FALSE(animator->enabled());
    EXPECT_NEAR(b.object->transform()->localEulerZ(), 0, 1e-6f);
    tw.StepSeconds(1);
    // The squash must end at 1, not go back to the 1.3 it found.
    EXPECT_NEAR(b.Scale(), 1, 1e-4f);
    EXPECT_EQ(Sent(tw), 1);
}

}  // namespace
}  // namespace salon::testing::ui
