/*
 * Closures posted to a world from other threads wait in its queue until world.Step drains them on
 * the thread that calls Step, after the Input phase and before behaviours run. The queue is held
 * by shared pointer and can outlive its world, after which it refuses new work. Variables the
 * closures write can be plain ones, since the worker threads post but do not run them.
 */
#include "tests/core/CoreFixture.hpp"

#include <atomic>
#include <thread>

namespace salon::testing::core {
namespace {

using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MainThreadQueue = CoreTest;

TEST_F(MainThreadQueue, WorkFromAnotherThreadRunsOnTheFrameInOrderBeforeAnyBehaviour) {
    PhaseProbe phases(rec);
    world.AddSystem(&phases);
    world.scenes().Build([&](World&) { Make("A")->recordFixed = true; });
    rec.Clear();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> done;
    std::atomic<bool> offThread{false};

    std::thread worker([&] {
        for (int i = 0; i < 500; ++i)
            world.Post([&, i] {
                if (std::this_thread::get_id() != mainThread) offThread = true;
                done.push_back(i);
            });
    });
    // Joined first, so all 500 closures are known to be queued and the check that none has run
    // means something.
    worker.join();
    EXPECT_THAT(done, IsEmpty()) << "nothing runs until the frame drains";
    // Posted last, so its log entry marks the end of the drain, between "Sys.Input" and "A.Start".
    world.Post([&] { rec.Call("Work"); });

    world.Step(0.02);
    ASSERT_EQ(done.size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(done[static_cast<size_t>(i)], i);
    EXPECT_FALSE(offThread);
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
                ElementsAre("Sys.Input", "Work", "A.Start", "A.FixedUpdate"));
}

TEST_F(MainThreadQueue, WorkRunsWhilePostingContinuesAndWorkPostedWhileDrainingWaitsAFrame) {
    std::atomic<int> posted{0};
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) {
            world.Post([&] { ++ran; });
            ++posted;
        }
    });
    // Frames run while the other thread is still posting.
    for (int frame = 0; frame < 50; ++frame) world.Step(0.01);
    worker.join();
    // Takes up whatever was posted after the last frame of the loop had drained; without it the
    // count could fall short of 2000.
    world.Step(0.01);
    EXPECT_EQ(ran, 2000);

    std::vector<long long> frames;
    world.Post([&] {
        frames.push_back(world.time().frameCount);
        world.Post([&] { frames.push_back(world.time().frameCount); });
    });
    world.Step(0.01);
    world.Step(0.01);
    // The loop ran 50 frames and the one after the join made 51, so the outer work runs in frame
    // 52. What it posts waits for 53; draining until empty would give 52 twice.
    EXPECT_THAT(frames, ElementsAre(52, 53));
}

// Counts its copies' destruction, to see queued work dropped rather than leaked or run.
struct Witness {
    // Shared with the test, so the count can still be read once the witness is gone. Left null,
    // nothing is counted.
    std::shared_ptr<int> destroyed;
    ~Witness() {
        if (destroyed) ++*destroyed;
    }
};

TEST(MainThreadQueueLifetime, AWorldDestroyedWithWorkQueuedDropsItAndLaterPostsAreRefused) {
    auto destroyed = std::make_shared<int>(0);
    bool ran = false;
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        World world;
        queue = world.mainThreadQueue();
        auto witness = std::make_shared<Witness>();
        witness->destroyed = destroyed;
        std::thread worker([&, witness] { EXPECT_TRUE(world.Post([witness, &ran] { ran = true; })); });
        worker.join();
        // Gives up the test's own reference, leaving the queued closure to keep the witness alive.
        witness.reset();
        EXPECT_EQ(*destroyed, 0) << "the queued work holds the last copy";
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(*destroyed, 1) << "dropped with the world";

    std::thread late([&] { EXPECT_FALSE(queue->Post([&ran] { ran = true; })); });
    late.join();
    // Draining after the world has gone must find nothing to run.
    queue->Drain();
    EXPECT_FALSE(ran);
    EXPECT_EQ(queue->pending(), 0u);
}

TEST_F(MainThreadQueue, FailingWorkIsLoggedAndTheRestStillRuns) {
    Recorder capture{Recorder::CapturingLog{}};
    bool after = false;
    // Posted ahead of the other work, so `after` can turn true only if the drain goes on past the
    // exception.
    world.Post([] { throw std::runtime_error("disk full"); });
    world.Post([&] { after = true; });
    world.Step(0.01);
    EXPECT_TRUE(after);
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "disk full"));
}

}  // namespace
}  // namespace salon::testing::core
