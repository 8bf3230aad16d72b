// Step sequences started from inside a callback, while the world walks its lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Coroutine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::core {
namespace {

using Lines = std::vector<std::string>;

// A component that runs a test's callback from inside Update and notes lines stamped with the
// frame number.
class Starter final : public engine::Cloneable<Starter> {
public:
    Recorder* log = nullptr;
    // Run from the first Update only.
    std::function<void(Starter&)> onFirstUpdate;

    void Update() override {
        if (!onFirstUpdate) return;
        // The callback is moved to a local before it runs, so it stays alive during its own call.
        // The member is then set to null explicitly because a moved-from std::function has an
        // unspecified state, and the check above relies on it being empty.
        auto once = std::move(onFirstUpdate);
        onFirstUpdate = nullptr;
        once(*this);
    }
    void Note(const std::string& what) {
        // The frame number goes in front, so "2 tick" means the line was noted in frame 2.
        log->Call(std::to_string(world().time().frameCount) + " " + what);
    }
};

// The tag is taken by value because the coroutine keeps its parameters across frames, when a
// reference to the caller's string would be gone. The loop has no end of its own, so it must be
// stopped from outside.
engine::Coroutine NoteEveryFrame(Starter* s, std::string tag) {
    for (;;) {
        s->Note(tag);
        co_await engine::NextFrame();
    }
}

// Starts another sequence from inside its own step, which runs under the scheduler's walk.
engine::Coroutine StartsAnother(Starter* s) {
    s->Note("outer");
    co_await engine::NextFrame();
    // The new sequence runs up to its first wait inside this call, which puts "inner" ahead of
    // "outer again" in the log.
    s->StartCoroutine(NoteEveryFrame(s, "inner"));
    s->Note("outer again");
}

class StartedWhileLocked : public ::testing::Test {
protected:
    engine::World world;
    Recorder log;
    Starter* starter = nullptr;

    void SetUp() override {
        world.scenes().Build([&](engine::World& w) {
            starter = w.CreateGameObject("starter")->AddComponent<Starter>();
            starter->log = &log;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

TEST(StartedInUpdate, ASequenceStepsAtOnceAndCanBeStoppedBeforeItJoins) {
    // Each case acts on the sequence straight after starting it, still inside Update. The first
    // tick has been noted by then, so stopping can only prevent frames 2 and 3.
    struct Case {
        const char* name;
        std::function<void(Starter&, int id)> after;
        Lines expected;
    };
    const Case cases[] = {
        {"left running", [](Starter&, int) {}, {"1 tick", "2 tick", "3 tick"}},
        {"stopped by id", [](Starter& s, int id) { s.StopCoroutine(id); }, {"1 tick"}},
        {"all stopped", [](Starter& s, int) { s.StopAllCoroutines(); }, {"1 tick"}},
        {"object switched off", [](Starter& s, int) { s.gameObject()->SetActive(false); }, {"1 tick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        Recorder notes;
        Starter* s = nullptr;
        w.scenes().Build([&](engine::World& world) {
            s = world.CreateGameObject("starter")->AddComponent<Starter>();
            s->log = &notes;
        });
        size_t runningInside = 0;
        s->onFirstUpdate = [&](Starter& self) {
            const int id = self.StartCoroutine(NoteEveryFrame(&self, "tick"));
            // Read before the case acts, so it shows that a sequence started during the walk
            // already counts as running.
            runningInside = self.world().scheduler().runningCount();
            c.after(self, id);
        };
        for (int i = 0; i < 3; ++i) w.Step(0.1);
        EXPECT_EQ(notes.Of(Recorder::Kind::Call), c.expected);
        EXPECT_EQ(runningInside, 1u);
    }
}

TEST_F(StartedWhileLocked, ASequenceStartedFromAStepWaitsForTheNextFrame) {
    starter->onFirstUpdate = [](Starter& self) { self.StartCoroutine(StartsAnother(&self)); };
    Frames(4);
    // Inner notes its first line in frame 2 and its next in frame 3. A second "2 inner" would mean
    // the walk had also stepped the newcomer in the frame that started it.
    EXPECT_EQ(log.Of(Recorder::Kind::Call), (Lines{"1 outer", "2 inner", "2 outer again", "3 inner", "4 inner"}));
    // The outer sequence has run to its end; the endless inner one remains.
    EXPECT_EQ(world.scheduler().runningCount(), 1u);
}

}  // namespace
}  // namespace salon::testing::core
