/*
 * Tests the hint behaviours by playing them in a test world: hints shown while a tool is held, the
 * arrow prefab, a delayed appearance, buttons that swap groups, and messages sent by name. Scenes
 * are built in one Build call and usually given a frame before the test acts. Input then comes
 * through the scripted pointer or SendMessage, and the checks read which objects are active, where
 * they stand and what the recorder heard. Several tests also stop the time scale to tell game time
 * from frames run.
 */
#include <gtest/gtest.h>

#include "content/prefabs/Hints.hpp"
#include "game/hints/CallMess.hpp"
#include "game/hints/CheckShowGR.hpp"
#include "game/hints/DelayActive.hpp"
#include "game/hints/ShowHelps.hpp"
#include "game/talk/WakeOnMess.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::talk {
namespace {

using engine::GameObject;

// A pressable object at (0, 0) and three hints, the middle entry of the list left empty.
class HeldHints : public ::testing::Test {
protected:
    TestWorld tw;
    // Bound to the world inside tw, so tw has to stay declared above it.
    engine::World& w = tw.world();
    GameObject* tool = nullptr;
    GameObject* hints[2] = {};

    // Builds the tool with a box of side 1 and two hidden hints, then adds the behaviour under
    // test. Its hint list is still empty on return; each test fills it before the first step.
    template <class T>
    T* Make() {
        T* shows = nullptr;
        tw.Build([&](engine::World& world) {
            tool = world.CreateGameObject("Tool");
            tool->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
            for (int i = 0; i < 2; ++i) {
                hints[i] = world.CreateGameObject("Hint" + std::to_string(i));
                hints[i]->SetActive(false);
            }
            shows = tool->AddComponent<T>();
        });
        return shows;
    }
    bool Shown(int i) const { return hints[i]->activeSelf(); }
};

TEST_F(HeldHints, ShowWhileHeldAndGoOnLiftSkippingEmptyEntries) {
    auto* shows = Make<ShowHelps>();
    shows->Helps = {hints[0], nullptr, hints[1]};
    tw.Step();
    tw.Press({0, 0});
    EXPECT_TRUE(Shown(0) && Shown(1));
    // The box reaches only 0.5 from its centre, so (3, 3) is well off the tool and the hints must
    // not depend on the pointer staying over it.
    tw.DragTo({3, 3});
    EXPECT_TRUE(Shown(0) && Shown(1)) << "the finger is still down";
    tw.Release();
    EXPECT_FALSE(Shown(0) || Shown(1)) << "lifted, wherever the finger was";
}

TEST_F(HeldHints, APausedPressShowsNothingButAPausedLiftStillHides) {
    auto* shows = Make<ShowHelps>();
    shows->Helps = {hints[0], hints[1]};
    tw.Step();
    w.SetTimeScale(0);
    tw.Press({0, 0});
    EXPECT_FALSE(Shown(0) || Shown(1));
    tw.Release();
    // The first press was lifted while paused, so the one below is a new press rather than a held
    // one noticed late.
    w.SetTimeScale(1);
    tw.Press({0, 0});
    ASSERT_TRUE(Shown(0));
    // Paused only after the hints are up, so that the hiding is tested apart from the showing.
    w.SetTimeScale(0);
    tw.Release();
    EXPECT_FALSE(Shown(0) || Shown(1));
}

// A tool that finishes its work and goes while still held never hears the lift.
TEST_F(HeldHints, GoWithAToolRemovedWhileHeld) {
    auto* shows = Make<ShowHelps>();
    shows->Helps = {hints[0]};
    tw.Step();
    tw.Press({0, 0});
    ASSERT_TRUE(Shown(0));
    w.Destroy(tool);
    // Gives the world a frame to carry out the removal while the pointer is still down, so the
    // hint cannot have been hidden by a lift.
    tw.Step();
    EXPECT_FALSE(Shown(0));
    // The lift now comes with no tool left to take it, and the frame must still run through.
    tw.Release();
}

TEST_F(HeldHints, MultiClosesOnLiftAndWhenAnythingAsks) {
    auto* shows = Make<ShowHelpMulti>();
    shows->HelpEnds = {hints[0], nullptr, hints[1]};
    tw.Step();
    tw.Press({0, 0});
    ASSERT_TRUE(Shown(0) && Shown(1));
    tool->SendMessage("CloseHelps");
    EXPECT_FALSE(Shown(0) || Shown(1)) << "closed by name while the finger is still down";
    tw.Release();
    // A second round, because the message had already hidden the hints in the first: here the lift
    // alone has to do it.
    tw.Press({0, 0});
    ASSERT_TRUE(Shown(1));
    tw.Release();
    EXPECT_FALSE(Shown(0) || Shown(1));
}

// The arrow prefab: made hidden, bobbing once shown, and tied to its tool's press.
TEST(HintArrow, TheToolsArrowShowsWhileItIsHeld) {
    TestWorld tw;
    GameObject* tool = nullptr;
    ShowHelps* shows = nullptr;
    tw.Build([&](engine::World& w) {
        content::SceneBuilder b(w);
        tool = b.Object("Shower", nullptr, {-2, -3, 0});
        tool->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        content::HintArrowConfig arrow;
        arrow.name = "ArrowShower";
        // Not an offset from the tool: the tool stands at y -3, yet the arrow's lowest point is
        // expected near y 3 in the world.
        arrow.at = {0, 3, 0};
        shows = content::AddArrowHint(b, tool, arrow);
    });
    ASSERT_EQ(shows->Helps.size(), 1u);
    GameObject* arrow = shows->Helps[0].Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->activeSelf());
    tw.Step();
    tw.Press({-2, -3});
    ASSERT_TRUE(arrow->activeSelf());
    engine::Transform* picture = arrow->transform()->Find("Arrow");
    ASSERT_NE(picture, nullptr);
    // Starting values beyond reach, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    // Sixty frames of 1/60 s watch the bob for one second. Samples fall on frames and may just
    // miss the true extremes, hence the tolerances below.
    for (int i = 0; i < 60; ++i) {
        tw.Step();
        low = std::min(low, picture->position().y);
        high = std::max(high, picture->position().y);
    }
    EXPECT_NEAR(low, 3, 0.02f) << "the tip comes down onto the spot";
    EXPECT_NEAR(high - low, content::kHintArrowBob, 0.03f);
    tw.Release();
    EXPECT_FALSE(arrow->activeSelf());
}

// 3 s of running game time after its object first shows; a pause holds the wait.
TEST(DelayActiveTest, BringsItsObjectInThreeSecondsOfGameTimeLater) {
    // The second round shows the starter during a pause, so its wait has to begin at zero and hold
    // there until the game runs.
    for (const bool pausedFirst : {false, true}) {
        SCOPED_TRACE(pausedFirst ? "shown while paused" : "shown while running");
        TestWorld tw;
        engine::World& w = tw.world();
        GameObject *starter = nullptr, *later = nullptr;
        tw.Build([&](engine::World& world) {
            later = world.CreateGameObject("Later");
            later->SetActive(false);
            starter = world.CreateGameObject("Starter");
            starter->SetActive(false);
            starter->AddComponent<DelayActive>()->activeObj = later;
        });
        tw.Step();
        if (pausedFirst) w.SetTimeScale(0);
        starter->SetActive(true);
        if (pausedFirst) {
            // 300 frames are 5 s of unscaled time, longer than the 3 s wait, so a delay counted in
            // real time would already have ended.
            tw.Step(5 * 60);
            EXPECT_FALSE(later->activeSelf()) << "a paused game does not count";
            w.SetTimeScale(1);
        }
        // Brackets the moment from both sides: still hidden after about 2.95 s, shown by about
        // 3.05 s. StepSeconds counts unscaled time, which matches game time here because the scale
        // is back at 1.
        tw.StepSeconds(DelayActive::kDelaySeconds - 0.05);
        EXPECT_FALSE(later->activeSelf());
        tw.StepSeconds(0.1);
        EXPECT_TRUE(later->activeSelf());
    }
}

// Three groups with movers; the button of the first shows it and sends the others home hidden.
TEST(CheckShowGRTest, ShowsItsGroupAndSendsTheOthersHomeUnseen) {
    struct Case {
        const char* what;
        bool withOthers;
    } cases[] = {{"two other groups", true}, {"no other group", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        GameObject* groups[3] = {};
        CheckShowGR* button = nullptr;
        tw.Build([&](engine::World& w) {
            for (int i = 0; i < 3; ++i) {
                groups[i] = w.CreateGameObject("Group" + std::to_string(i));
                groups[i]->transform()->SetLocalPosition({static_cast<float>(i), -5, 0});
                auto* mover = groups[i]->AddComponent<TweenManager>();
                // Home is y -5, where the group was placed above, and the shown place is y -2; the
                // move between them takes 0.5 s.
                mover->posNew = {static_cast<float>(i), -2, 0};
                mover->TimeMove = 0.5f;
            }
            button = w.CreateGameObject("Button")->AddComponent<CheckShowGR>();
            button->gr_active = groups[0];
            if (c.withOthers) button->gr_disactive = {groups[1], nullptr, groups[2]};
        });
        // This frame runs while all the groups still stand at y -5, the place the others are
        // expected to return to after being moved by hand below.
        tw.Step();
        // The others are out, as if their own buttons had been pressed.
        for (int i : {1, 2}) groups[i]->transform()->SetLocalPosition({static_cast<float>(i), -2, 0});
        button->gameObject()->SendMessage("ShowMyGr");
        // A little longer than the 0.5 s move, so the positions are read after it has ended.
        tw.StepSeconds(0.6);
        EXPECT_TRUE(groups[0]->activeSelf());
        EXPECT_NEAR(groups[0]->transform()->localPosition().y, -2, 1e-4f) << "out at its place";
        for (int i : {1, 2}) {
            // With other groups listed, groups 1 and 2 must be inactive and back at y -5. With
            // none listed they must stay active at y -2, which shows that the button touches only
            // what it was given.
            EXPECT_EQ(groups[i]->activeSelf(), !c.withOthers) << i;
            EXPECT_NEAR(groups[i]->transform()->localPosition().y, c.withOthers ? -5 : -2, 1e-4f)
                << i << (c.withOthers ? " went home while hidden" : " untouched");
        }
        // No frame is stepped before the check, so the group has to be hidden within the message
        // itself.
        button->gameObject()->SendMessage("CloseAllGr");
        EXPECT_FALSE(groups[0]->activeSelf());
    }
}

// Send by name passes the configured message on; nobody has to answer it, and without a
// receiver nothing is sent.
TEST(CallMessTest, SendsItsMessageToItsReceiverOnly) {
    TestWorld tw;
    CallMess *toSomeone = nullptr, *toNobody = nullptr;
    WakeOnMess* wake = nullptr;
    GameObject* shown = nullptr;
    tw.Build([&](engine::World& w) {
        shown = w.CreateGameObject("Shown");
        shown->SetActive(false);
        GameObject* receiver = w.CreateGameObject("Receiver");
        wake = receiver->AddComponent<WakeOnMess>();
        wake->objects = {shown};
        toSomeone = w.CreateGameObject("Caller")->AddComponent<CallMess>();
        toSomeone->ObjectReceiveMess = receiver;
        toSomeone->mess = "Wake";
        toNobody = w.CreateGameObject("Lonely")->AddComponent<CallMess>();
        // Given a message but no receiver, so its Send has nowhere to go.
        toNobody->mess = "Wake";
    });
    tw.Step();
    // True although nothing was sent: the result tells that the component has a method called
    // Send, not that a message went out.
    EXPECT_TRUE(toNobody->CallMethod("Send"));
    EXPECT_TRUE(tw.sentMessages().empty());
    EXPECT_TRUE(toSomeone->CallMethod("Send"));
    EXPECT_EQ(tw.sentMessages(), std::vector<std::string>{"Receiver.Wake"});
    EXPECT_TRUE(shown->activeSelf());
    toSomeone->mess = "NobodyAnswersThis";
    toSomeone->CallMethod("Send");
    // The observer hears a message when it is sent, whether or not a component answers, so the
    // unanswered one still brings the count to 2.
    EXPECT_EQ(tw.sentMessages().size(), 2u);
    EXPECT_FALSE(tw.log().Contains("NobodyAnswersThis")) << "an unanswered message is not an error";
}

// Woken, it shows its objects and switches its behaviours on; a second telling changes nothing.
TEST(WakeOnMessTest, WakesItsObjectsAndBehavioursOnce) {
    TestWorld tw;
    GameObject* shown = nullptr;
    ShowHelps* behaviour = nullptr;
    WakeOnMess* wake = nullptr;
    tw.Build([&](engine::World& w) {
        shown = w.CreateGameObject("Shown");
        shown->SetActive(false);
        behaviour = w.CreateGameObject("Held")->AddComponent<ShowHelps>();
        // Switched off inside Build, so the later check that it is enabled can only be met by the
        // message.
        behaviour->SetEnabled(false);
        wake = w.CreateGameObject("Wake")->AddComponent<WakeOnMess>();
        // The empty entry has to be skipped without stopping the behaviours below from being
        // woken.
        wake->objects = {shown, nullptr};
        wake->behaviours = {behaviour};
    });
    tw.Step();
    wake->gameObject()->SendMessage("Wake");
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(behaviour->enabled());
    // Hidden again by hand so that a repeated wake would show: if the second message still acted,
    // the object would be active at the last check.
    shown->SetActive(false);
    wake->gameObject()->SendMessage("Wake");
    EXPECT_FALSE(shown->activeSelf()) << "once only";
}

}  // namespace
}  // namespace salon::testing::talk
