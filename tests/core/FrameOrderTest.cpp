#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The note comes after the await, so its place in the log shows where the coroutine is resumed,
// not where it was started.
Coroutine NoteNextFrame(Probe* r) {
    co_await engine::NextFrame();
    r->Note("NextFrame");
}

Coroutine NoteEndOfFrame(Probe* r) {
    co_await engine::WaitForEndOfFrame();
    r->Note("EndOfFrame");
}

using FrameOrder = CoreTest;

TEST_F(FrameOrder, OneStepRunsEveryStageInItsPlace) {
    PhaseProbe system(rec);
    world.AddSystem(&system);
    Probe* a = nullptr;
    GameObject* doomed = nullptr;
    world.scenes().Build([&](World&) {
        a = Make("A");
        a->recordFixed = true;
        doomed = Make("D")->gameObject();
    });
    world.Step(0.02);
    rec.Clear();

    a->StartCoroutine(NoteNextFrame(a));
    a->StartCoroutine(NoteEndOfFrame(a));
    a->Invoke("Ping", 0.02);
    world.Destroy(doomed);
    world.Step(0.02);

    EXPECT_THAT(log, ElementsAre("Sys.Input", "A.FixedUpdate", "Sys.FixedStep", "Sys.PointerEvents", "A.Update",
                                 "A.NextFrame", "A.Ping", "Sys.AfterUpdate", "Sys.Render", "A.EndOfFrame",
                                 "D.OnDisable", "D.OnDestroy", "Sys.EndOfFrame"));
}

TEST_F(FrameOrder, EachFixedStepRunsBehavioursThenSystems) {
    PhaseProbe system(rec);
    world.scenes().Build([&](World&) { Make("A")->recordFixed = true; });
    world.AddSystem(&system);
    rec.Clear();
    world.Step(0.06);
    EXPECT_THAT(log, ElementsAre("Sys.Input", "A.Start", "A.FixedUpdate", "Sys.FixedStep", "A.FixedUpdate",
                                 "Sys.FixedStep", "A.FixedUpdate", "Sys.FixedStep", "Sys.PointerEvents",
                                 "A.Update", "Sys.AfterUpdate", "Sys.Render", "Sys.EndOfFrame"));
}

TEST_F(FrameOrder, RemovedSystemIsNoLongerRun) {
    PhaseProbe system(rec);
    world.AddSystem(&system);
    world.AddSystem(&system);
    world.Step(0.01);
    EXPECT_EQ(Count("Sys.Input"), 1) << "adding twice runs once";
    world.RemoveSystem(&system);
    rec.Clear();
    world.Step(0.01);
    EXPECT_TRUE(log.empty());
}

// Fixed steps are 0.02 s of scaled time, whatever the frame length.
struct FixedCase {
    const char* name;
    double frame;
    double timeScale;
    // Expected fixed steps for each frame; the length also sets how many frames are run.
    std::vector<int> fixedPerFrame;
};

class FixedStep : public CoreTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStep, CountsFollowScaledTime) {
    const FixedCase& c = GetParam();
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    world.SetTimeScale(c.timeScale);

    std::vector<int> perFrame;
    for (size_t i = 0; i < c.fixedPerFrame.size(); ++i) {
        size_t before = a->fixedDeltas.size();
        world.Step(c.frame);
        perFrame.push_back(static_cast<int>(a->fixedDeltas.size() - before));
    }
    EXPECT_THAT(perFrame, ElementsAreArray(c.fixedPerFrame));
    EXPECT_EQ(a->updateDeltas.size(), c.fixedPerFrame.size()) << "Update runs every frame, paused or not";
    for (float d : a->updateDeltas) EXPECT_FLOAT_EQ(d, static_cast<float>(c.frame * c.timeScale));
    for (float d : a->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f) << "deltaTime inside a fixed step is the step";
    EXPECT_NEAR(world.time().time, c.frame * c.timeScale * static_cast<double>(c.fixedPerFrame.size()), 1e-9);
    EXPECT_NEAR(world.time().unscaledTime, c.frame * static_cast<double>(c.fixedPerFrame.size()), 1e-9);
}

// Time left over carries into the next frame. At half speed a 0.1 s frame adds 0.05 s: two steps
// leave 0.01, and the next frame has 0.06, enough for three. At 1/60 s the first frame is too
// short for a step, and the sixth brings the total to 0.1 s, exactly five steps.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStep,
                         ::testing::Values(FixedCase{"TenthOfASecond", 0.1, 1, {5, 5, 5}},
                                           FixedCase{"HundredthOfASecond", 0.01, 1, {0, 1, 0, 1, 0, 1}},
                                           FixedCase{"HalfSpeed", 0.1, 0.5, {2, 3, 2, 3}},
                                           FixedCase{"Paused", 0.1, 0, {0, 0, 0}},
                                           FixedCase{"SixtiethOfASecond", 1.0 / 60, 1, {0, 1, 1, 1, 1, 1}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FrameOrder, ManyShortFramesAddUpToTheRightNumberOfFixedSteps) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    Steps(600, 1.0 / 60);  // ten seconds
    EXPECT_EQ(a->fixedDeltas.size(), 500u);
}

}  // namespace
}  // namespace salon::testing::core
