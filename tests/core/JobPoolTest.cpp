#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/JobPool.hpp"
#include "platform/core/Log.hpp"

namespace salon::testing::core {
namespace {

using engine::JobPool;

// Each job runs once, whoever runs it, and what it wrote is there once Finish returns, in
// whatever order the jobs are finished.
TEST(JobPool, EveryJobRunsOnceAndItsResultIsThereAtFinish) {
    for (int threads : {0, 1, 3}) {
        JobPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        constexpr int kJobs = 64;
        std::vector<int> results(kJobs, 0);
        std::vector<std::atomic<int>> runs(kJobs);
        std::vector<JobPool::Handle> jobs;
        for (int i = 0; i < kJobs; ++i)
            jobs.push_back(pool.Post([&, i] {
                results[static_cast<size_t>(i)] = i * i;
                ++runs[static_cast<size_t>(i)];
            }));
        for (int i = kJobs - 1; i >= 0; --i) {
            pool.Finish(jobs[static_cast<size_t>(i)]);
            EXPECT_TRUE(pool.Done(jobs[static_cast<size_t>(i)]));
            EXPECT_EQ(results[static_cast<size_t>(i)], i * i) << threads << " threads, job " << i;
        }
        for (auto& j : jobs) pool.Finish(j);  // again: back at once
        for (int i = 0; i < kJobs; ++i) EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << "job " << i;
    }
}

// With no threads nothing runs until it is finished, and then on the caller's own thread.
TEST(JobPool, WithoutThreadsAJobRunsInsideFinishOnTheCaller) {
    JobPool pool(0);
    std::thread::id ranOn;
    int ran = 0;
    auto job = pool.Post([&] {
        ranOn = std::this_thread::get_id();
        ++ran;
    });
    EXPECT_FALSE(pool.Done(job));
    EXPECT_EQ(ran, 0);
    pool.Finish(job);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A Finish waiting for a job on a thread helps with the others waiting, but not with background
// work, which may be long and is nobody's hurry: that waits for a thread of the pool.
TEST(JobPool, AFinishHelpsWithWaitingJobsButLeavesBackgroundOnesToThePool) {
    JobPool pool(1);
    std::atomic<bool> release{false}, begun{false};
    auto running = pool.Post([&] {
        begun = true;
        while (!release) std::this_thread::yield();
    });
    while (!begun) std::this_thread::yield();
    std::thread::id backgroundOn, helpedOn;
    auto background = pool.PostBackground([&] { backgroundOn = std::this_thread::get_id(); });
    auto helped = pool.Post([&] {
        helpedOn = std::this_thread::get_id();
        release = true;
    });
    pool.Finish(running);
    EXPECT_EQ(helpedOn, std::this_thread::get_id()) << "taken up while waiting";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pool.Done(background) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(pool.Done(background));
    EXPECT_NE(backgroundOn, std::this_thread::get_id()) << "run by the pool's thread";

    JobPool none(0);
    bool ran = false;
    auto own = none.PostBackground([&] { ran = true; });
    none.Finish(own);
    EXPECT_TRUE(ran) << "its own Finish still runs it";
}

// A job that throws is named in the log and still counts as done: nobody waits for it forever.
TEST(JobPool, AJobThatThrowsIsLoggedAndEnds) {
    engine::LogCapture log;
    JobPool pool(1);
    auto job = pool.Post([] { throw std::runtime_error("the file moved"); });
    pool.Finish(job);
    EXPECT_TRUE(pool.Done(job));
    EXPECT_TRUE(log.Contains("the file moved"));
}

// Going away, the pool drops what has not begun and waits for what runs: no job runs after it.
TEST(JobPool, GoingAwayDropsWaitingJobsAndWaitsForRunningOnes) {
    std::atomic<int> started{0}, ended{0};
    std::atomic<bool> release{false};
    std::thread opener;
    {
        JobPool pool(1);
        pool.Post([&] {
            ++started;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++ended;
        });
        for (int i = 0; i < 10; ++i) pool.Post([&] { ++started; });
        while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Long enough that the pool is surely going away by then, even on a loaded machine.
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            release = true;
        });
    }
    opener.join();
    EXPECT_EQ(ended.load(), 1) << "the running job was waited for";
    EXPECT_EQ(started.load(), 1) << "jobs not begun were dropped";
}

TEST(JobPool, UsesTheCoresItMayRunOnAtMostFour) {
    EXPECT_GE(JobPool::Cores(), 1);
    JobPool pool;
    EXPECT_EQ(pool.threads(), std::min(JobPool::Cores(), JobPool::kMostThreads));
}

}  // namespace
}  // namespace salon::testing::core
