/*
 * Checks how an Animator picks a clip from its "state" parameter and writes the clip's pose to the
 * object and its children. The tests set a state, step the world in frames of 0.125 s and compare
 * the pose with values worked out from the keys. Further cases cover holding, looping, time scale,
 * switching off, copies, and targets that are absent or destroyed. Most poses are compared
 * exactly, which works because the frame times and key values have exact binary forms.
 */
#include "tests/anim/AnimFixture.hpp"

#include "platform/render/SpriteRenderer.hpp"

namespace salon::testing::anim {
namespace {
using namespace engine;

// Each state moves the bottle along its own axis at one unit per second, so the pose tells which
// clip plays and for how long.
std::shared_ptr<const AnimationClip> Slide(const std::string& name, Vector3 direction, bool loop = false) {
    // The keys run from the origin at 0 s to twice the direction at 2 s, so the clip lasts 2 s and
    // half a second moves the bottle half a unit.
    return AnimationClip::Builder(name).Loop(loop).Position("Bottle", {{0, {}}, {2, direction * 2}}).Build();
}

// Gives a figure three states whose clips move along x, y and z, so a pose left over from another
// clip shows up on the wrong axis.
class AnimatorStates : public AnimTest {
protected:
    // Base class members are constructed first, so `world` is ready when this initialiser uses it.
    Figure f = MakeFigure();
    void SetUp() override {
        f.animator->AddState(0, Slide("idle", {1, 0, 0}));
        f.animator->AddState(1, Slide("pour", {0, 1, 0}));
        f.animator->AddState(2, Slide("smile", {0, 0, 1}));
    }
};

TEST_F(AnimatorStates, StateValueStartsItsClipFromTheBeginning) {
    // Nothing has set the state: it starts at 0, so the clip of state 0 plays by itself.
    Frames(4);  // idle half way
    EXPECT_FLOAT_EQ(f.bottle->localPosition().x, 0.5f);
    struct Case {
        int state;
        const char* clip;
        Vector3 after2Frames;
    } cases[] = {{1, "pour", {0, 0.25f, 0}}, {2, "smile", {0, 0, 0.25f}}, {0, "idle", {0.25f, 0, 0}}};
    for (const Case& c : cases) {
        f.animator->SetInteger("state", c.state);
        EXPECT_EQ(f.animator->GetInteger("state"), c.state);
        Frames(2);
        ASSERT_NE(f.animator->playingClip(), nullptr);
        EXPECT_EQ(f.animator->playingClip()->name, c.clip);
        EXPECT_EQ(f.animator->playingState(), c.state);
        EXPECT_EQ(f.bottle->localPosition(), c.after2Frames) << c.clip;
    }
}

TEST_F(AnimatorStates, ValueWithoutClipOrSameValueKeepsTheClipGoing) {
    f.animator->SetInteger("state", 1);
    Frames(2);
    // No clip belongs to 7. The parameter takes the value, but pour plays on, reaching 0.5 after
    // four frames in all.
    f.animator->SetInteger("state", 7);
    Frames(2);
    EXPECT_EQ(f.animator->GetInteger("state"), 7);
    EXPECT_EQ(f.animator->playingState(), 1);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().y, 0.5f);

    f.animator->SetInteger("state", 1);  // back to the playing value: a change, so it restarts
    Frames(1);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().y, 0.125f);
    f.animator->SetInteger("state", 1);  // unchanged: no restart
    Frames(1);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().y, 0.25f);
}

TEST_F(AnimTest, ScaleRotationAndSpriteKeysAtKnownTimes) {
    Figure f = MakeFigure();
    // The sprite track needs a renderer on its target, so it is added before the clip first plays.
    auto* renderer = f.bottle->gameObject()->AddComponent<SpriteRenderer>();
    auto full = std::make_shared<Sprite>(), half = std::make_shared<Sprite>();
    f.animator->AddState(1, AnimationClip::Builder("pour")
                                .Scale("Bottle", {{0, {1, 1, 1}}, {1, {3, 2, 1}}})
                                .Rotation("Bottle", {{0, 0}, {0.5f, -90}, {1, -90}})
                                .Sprites("Bottle", {{0, full}, {0.5f, half}, {1, nullptr}})
                                .Build());
    f.animator->SetInteger("state", 1);
    // After one frame, t = 0.125: scale x is 1 + 2 * 0.125 = 1.25 and the angle is a quarter of
    // the way to -90, so -22.5. From 0.5 s the angle holds while the scale still grows. A sprite
    // changes on reaching its key, and a null key clears it.
    struct Case {
        int frames;  // in total
        Vector3 scale;
        float degrees;
        std::shared_ptr<const Sprite> sprite;
    } cases[] = {{1, {1.25f, 1.125f, 1}, -22.5f, full},
                 {3, {1.75f, 1.375f, 1}, -67.5f, full},
                 {4, {2, 1.5f, 1}, -90, half},
                 {8, {3, 2, 1}, -90, nullptr}};
    int stepped = 0;
    for (const Case& c : cases) {
        // The table gives frame totals, so just the difference from the previous row is stepped.
        Frames(c.frames - stepped);
        stepped = c.frames;
        EXPECT_EQ(f.bottle->localScale(), c.scale) << c.frames;
        EXPECT_FLOAT_EQ(f.bottle->localEulerZ(), c.degrees) << c.frames;
        EXPECT_EQ(renderer->sprite, c.sprite) << c.frames;
    }
}

TEST_F(AnimTest, OwnObjectIsTheEmptyTarget) {
    Figure f = MakeFigure();
    // An empty path means the animator's own object; a quarter second at 4 units per second gives
    // y = 1.
    f.animator->AddState(0, AnimationClip::Builder("bob").Position("", {{0, {}}, {1, {0, 4, 0}}}).Build());
    Frames(2);
    EXPECT_EQ(f.object->transform()->localPosition(), (Vector3{0, 1, 0}));
}

TEST_F(AnimTest, NonLoopingClipHoldsItsLastKeyAndStopsWriting) {
    Figure f = MakeFigure();
    f.animator->AddState(0, Slide("idle", {1, 0, 0}));
    // 40 frames are 5 s, well past the 2 s clip; both the time and the pose must stop at 2.
    Frames(40);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{2, 0, 0}));
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 2);
    // Once held, a tween or code may move the object without being fought every frame.
    f.bottle->SetLocalPosition({5, 5, 0});
    Frames(3);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{5, 5, 0}));
}

TEST_F(AnimTest, LoopingClipWraps) {
    Figure f = MakeFigure();
    f.animator->AddState(0, Slide("idle", {1, 0, 0}, true));
    Frames(20);  // 2.5 s: half a second into the second lap
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 0.5f);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().x, 0.5f);
    // 0.5 + 3.0 = 3.5 s, less one lap of 2 s, leaves 1.5.
    world.Step(3.0);  // one frame over a whole lap and more
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 1.5f);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().x, 1.5f);
}

TEST_F(AnimTest, TimeScaleZeroFreezes) {
    Figure f = MakeFigure();
    f.animator->AddState(0, Slide("idle", {1, 0, 0}, true));
    Frames(3);
    // Frames are still stepped but bring no clip time, so the clip stays at 3 * 0.125 = 0.375.
    world.SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 0.375f);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().x, 0.375f);
    // At half speed two frames add 0.125 s, and the clip goes on from 0.375 to 0.5.
    world.SetTimeScale(0.5);
    Frames(2);
    EXPECT_FLOAT_EQ(f.bottle->localPosition().x, 0.5f);
}

TEST_F(AnimTest, DisabledHoldsPoseAndContinuesWhenEnabled) {
    Figure f = MakeFigure();
    f.animator->AddState(0, Slide("idle", {1, 0, 0}));
    f.animator->AddState(1, Slide("pour", {0, 1, 0}));
    Frames(4);
    f.animator->SetEnabled(false);
    // These five frames are not made up later: one frame after switching on, x is 0.5 + 0.125 =
    // 0.625.
    Frames(5);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0.5f, 0, 0}));
    f.animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0.625f, 0, 0}));

    // A state set while switched off waits for it to be switched on.
    f.animator->SetEnabled(false);
    // The value is taken at once, but pour starts at its first key when the animator is back on,
    // so y is 0.125 after one frame and x returns to 0.
    f.animator->SetInteger("state", 1);
    Frames(3);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0.625f, 0, 0}));
    f.animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0, 0.125f, 0}));
}

TEST_F(AnimTest, CopiesOfATemplateAnimateApart) {
    Figure tpl = MakeFigure("Template");
    tpl.animator->AddState(1, AnimationClip::Builder("pour")
                                  .Position("Bottle", {{0, {}}, {1, {0, 8, 0}}})
                                  .Event(0.5f, "ShowBotdaugoi")
                                  .Build());
    // The template is switched off before copying so that it never plays itself; the copies are
    // then switched on one by one.
    tpl.object->SetActive(false);
    GameObject* a = world.Instantiate(*tpl.object);
    GameObject* b = world.Instantiate(*tpl.object);
    a->SetActive(true);
    b->SetActive(true);
    Figure fa = Parts(a), fb = Parts(b);
    // The copy must have a Bottle of its own; a shared one would be moved by two animators.
    ASSERT_NE(fa.bottle, tpl.bottle);

    fa.animator->SetInteger("state", 1);
    Frames(2);
    // The second copy starts two frames late. At 8 units per second the first reaches 4 after 0.5
    // s, just as its event fires, while the second is at 2 and has not reached the event.
    fb.animator->SetInteger("state", 1);
    Frames(2);
    EXPECT_EQ(fa.bottle->localPosition(), (Vector3{0, 4, 0}));
    EXPECT_EQ(fb.bottle->localPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(tpl.bottle->localPosition(), (Vector3{}));
    EXPECT_EQ(fa.receiver->calls(), std::vector<std::string>{"ShowBotdaugoi"});
    EXPECT_TRUE(fb.receiver->calls().empty());
    EXPECT_TRUE(tpl.receiver->calls().empty());
    EXPECT_EQ(tpl.animator->GetInteger("state"), 0);
}

TEST_F(AnimTest, CopyTakenMidClipGoesOnFromThereOnItsOwnChildren) {
    Figure f = MakeFigure();
    f.animator->AddState(0, Slide("idle", {1, 0, 0}));
    Frames(4);
    // The copy takes over the playing clip and its time, 0.5 s, so two more frames bring both
    // bottles to 0.75.
    Figure copy = Parts(world.Instantiate(*f.object));
    Frames(2);
    EXPECT_EQ(copy.bottle->localPosition(), (Vector3{0.75f, 0, 0}));
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0.75f, 0, 0}));
    // Stopping the original must not hold the copy, which goes on to 1.
    f.animator->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(copy.bottle->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0.75f, 0, 0}));
}

TEST_F(AnimTest, UnknownParameterIsReportedOnceAndReadsZero) {
    Figure f = MakeFigure();
    f.animator->SetInteger("stat", 3);
    // A second write to the same unknown name must not log again, and neither write creates the
    // parameter.
    f.animator->SetInteger("stat", 4);
    EXPECT_EQ(f.animator->GetInteger("stat"), 0);
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'Daugoi'"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'stat'"));

    // Once declared, a parameter can be set and read, and it leaves "state" alone.
    f.animator->AddInteger("speed", 2);
    f.animator->SetInteger("speed", 5);
    EXPECT_EQ(f.animator->GetInteger("speed"), 5);
    EXPECT_EQ(f.animator->GetInteger("state"), 0);
}

TEST_F(AnimTest, MissingTargetIsReportedAndTheRestStillMoves) {
    Figure f = MakeFigure();
    // Two tracks cannot be applied: "Botle" matches no child, and Bottle has no sprite renderer.
    // Each is logged once, and the last track still moves the bottle.
    f.animator->AddState(0, AnimationClip::Builder("pour")
                                .Position("Botle", {{0, {}}, {1, {1, 0, 0}}})
                                .Sprites("Bottle", {{0, nullptr}})
                                .Position("Bottle", {{0, {}}, {1, {0, 1, 0}}})
                                .Build());
    Frames(4);
    EXPECT_EQ(f.bottle->localPosition(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 2u) << "said once, not every frame";
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'Daugoi'"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'Botle'"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "no sprite renderer"));
}

TEST_F(AnimTest, DestroyedTargetIsSkipped) {
    Figure f = MakeFigure();
    f.animator->AddState(0, Slide("idle", {1, 0, 0}, true));
    // The first frame plays with the target in place, so the animator has already used the bottle
    // when it is destroyed.
    Frames(1);
    world.Destroy(f.bottle->gameObject());
    Frames(3);
    // The clock keeps running without a target: 4 * 0.125 = 0.5.
    EXPECT_FLOAT_EQ(f.animator->clipTime(), 0.5f);
}

}  // namespace
}  // namespace salon::testing::anim
