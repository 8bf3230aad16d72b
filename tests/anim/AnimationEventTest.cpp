/*
 * Plays clips with timed events through an Animator and compares the calls its Receiver noted with
 * the expected list. The Receiver notes a call before running its `then` hook, so a test can
 * change the animator from inside an event and still find that event in the list. Frame lengths
 * are chosen to land on event times, fall between them or pass several at once.
 */
#include "tests/anim/AnimFixture.hpp"

namespace salon::testing::anim {
namespace {
using namespace engine;

// The bottle's pouring clip: tips over, three drops, back upright, done.
std::shared_ptr<const AnimationClip> Pour() {
    // With no explicit length, the clip lasts until its latest key or event, here 1.5 s, so "Done"
    // falls exactly on the end.
    return AnimationClip::Builder("pour")
        .Rotation("Bottle", {{0, 0}, {0.25f, -110}, {1.25f, -110}, {1.5f, 0}})
        .Event(0.5f, "ShowBotdaugoi")
        .Event(0.75f, "ShowBotdaugoi")
        .Event(1.0f, "ShowBotdaugoi")
        .Event(1.5f, "Done")
        .Build();
}

// The calls of one complete pass, in order.
const std::vector<std::string> kPoured{"ShowBotdaugoi", "ShowBotdaugoi", "ShowBotdaugoi", "Done"};

TEST_F(AnimTest, EachEventOncePerPassWhateverTheFrameLength) {
    // Frames that land on event times, fall between them, and jump over several at once.
    for (double dt : {0.125, 1.0 / 60, 0.3, 0.8, 5.0}) {
        // A new figure for each frame length starts with an empty call list and a clip that has
        // not played.
        Figure f = MakeFigure();
        f.animator->AddState(1, Pour());
        f.animator->SetInteger("state", 1);
        // Each frame length runs well past the 1.5 s clip: 5.0 does it in a single step, while the
        // first step of 0.8 passes the events at 0.5 and 0.75 together.
        for (double t = 0; t < 4; t += dt) world.Step(dt);
        EXPECT_EQ(f.receiver->calls(), kPoured) << "frame " << dt;
        EXPECT_FLOAT_EQ(f.bottle->localEulerZ(), 0) << "frame " << dt;
        world.Destroy(f.object);
    }
}

TEST_F(AnimTest, DoneComesAtTheEndOfTheClipNotBefore) {
    Figure f = MakeFigure();
    f.animator->AddState(1, Pour());
    f.animator->SetInteger("state", 1);
    Frames(11);  // 1.375 s
    EXPECT_EQ(f.receiver->Count("ShowBotdaugoi"), 3);
    EXPECT_EQ(f.receiver->Count("Done"), 0);
    // The twelfth frame brings the time to exactly 1.5 s, so an event on the clip's end must count
    // as reached.
    Frames(1);
    EXPECT_EQ(f.receiver->Count("Done"), 1);
}

TEST_F(AnimTest, LoopingClipFiresOncePerLap) {
    Figure f = MakeFigure();
    f.animator->AddState(0, AnimationClip::Builder("tap")
                                .Loop()
                                .Length(1)
                                .Event(0, "Drop", 0)
                                .Event(0.5f, "Drop", 1)
                                .Event(1, "Drop", 2)
                                .Build());
    Frames(4);  // 0.5 s
    EXPECT_EQ(f.receiver->calls(), (std::vector<std::string>{"Drop0", "Drop1"}));
    // From 0.5 to 2.75 s the clip crosses its end at 1 and 2. Each crossing fires Drop2 for the
    // lap that ends and then Drop0 for the next, and 2.75 less two laps leaves 0.75.
    world.Step(2.25);  // 2.75 s: over two lap ends in one frame
    EXPECT_EQ(f.receiver->calls(), (std::vector<std::string>{"Drop0", "Drop1", "Drop2", "Drop0", "Drop1", "Drop2",
                                                           "Drop0", "Drop1"}));
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 0.75f);
}

TEST_F(AnimTest, RestartedClipFiresItsEventsAgain) {
    Figure f = MakeFigure();
    f.animator->AddState(0, AnimationClip::Builder("idle").Length(1).Build());
    f.animator->AddState(1, Pour());
    f.animator->SetInteger("state", 1);
    Frames(20);
    // Setting 1 again while it is already 1 would not restart the clip, so the state goes through
    // 0 first.
    f.animator->SetInteger("state", 0);
    Frames(1);
    f.animator->SetInteger("state", 1);
    Frames(20);
    EXPECT_EQ(f.receiver->Count("ShowBotdaugoi"), 6);
    EXPECT_EQ(f.receiver->Count("Done"), 2);
}

// A method name that no component answers is passed over silently, and later events and the
// movement carry on.
TEST_F(AnimTest, EventWithoutReceiverIsNoError) {
    Figure f = MakeFigure();
    f.animator->AddState(0, AnimationClip::Builder("talk")
                                .Position("Bottle", {{0, {}}, {1, {1, 0, 0}}})
                                .Event(0.25f, "Nobody")
                                .Event(0.5f, "Done")
                                .Build());
    Frames(8);
    EXPECT_EQ(f.receiver->calls(), std::vector<std::string>{"Done"});
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
}

TEST_F(AnimTest, EventThatChangesStateEndsTheOldClipsPass) {
    Figure f = MakeFigure();
    f.animator->AddState(1, Pour());
    f.animator->AddState(2, AnimationClip::Builder("rest").Position("Bottle", {{0, {0, -1, 0}}, {1, {0, -2, 0}}}).Build());
    f.receiver->then = [&](const std::string& call) {
        // The count already includes the call being handled, so the state changes during the
        // second drop.
        if (f.receiver->Count(call) == 2) f.animator->SetInteger("state", 2);
    };
    f.animator->SetInteger("state", 1);
    world.Step(3.0);  // passes every event of the pour in one frame
    // The third drop and "Done" were also within this 3 s step, but belong to a clip that is no
    // longer playing.
    EXPECT_EQ(f.receiver->calls(), (std::vector<std::string>{"ShowBotdaugoi", "ShowBotdaugoi"}));
    EXPECT_EQ(f.animator->playingClip()->name, "rest");
    Frames(2);
    // The new clip starts at 0 and does not inherit the rest of the long step: two frames make
    // 0.25 s, so y is -1 - 0.25 = -1.25.
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0, -1.25f, 0}));
}

TEST_F(AnimTest, EventThatSwitchesTheAnimatorOffHoldsThere) {
    Figure f = MakeFigure();
    f.animator->AddState(1, Pour());
    f.receiver->then = [&](const std::string&) { f.animator->SetEnabled(false); };
    f.animator->SetInteger("state", 1);
    world.Step(3.0);
    EXPECT_EQ(f.receiver->calls(), std::vector<std::string>{"ShowBotdaugoi"});
    // Time and pose stop at the event that switched the animator off, not at the end of the 3 s
    // step; at 0.5 s the bottle is still fully tipped.
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 0.5f);
    EXPECT_FLOAT_EQ(f.bottle->localEulerZ(), -110);
    // Without clearing the hook, the next drop would switch the animator off again.
    f.receiver->then = nullptr;
    f.animator->SetEnabled(true);
    // Going on from 0.5 s passes the events at 0.75, 1.0 and 1.5, which completes the list with
    // the one already noted.
    world.Step(3.0);
    EXPECT_EQ(f.receiver->calls(), kPoured) << "going on, the drop already shown is not shown again";
}

}  // namespace
}  // namespace salon::testing::anim
