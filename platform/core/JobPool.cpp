#include "platform/core/JobPool.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.hpp"

#if !defined(SALON_NO_THREADS) && defined(__linux__)
#include <sched.h>
#endif
#if !defined(SALON_NO_THREADS) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

class JobPool::Job {
public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}
    std::function<void()> work_;
    bool background_ = false;
    bool begun_ = false;  // under the pool's lock
    bool ended_ = false;
};

int JobPool::Cores() {
#if !defined(SALON_NO_THREADS) && defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
#ifdef SALON_NO_THREADS
    return 1;
#else
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
}

#ifndef SALON_NO_THREADS
namespace {

// What the jobs make (decoded pictures) lives on long after them and is freed on the main thread.
// Made in heaps of their own, one a thread, the pages freed there stay with the process: tens of
// MB over a game. So every thread shares the main heap.
void ShareTheMainHeap() {
#ifdef __GLIBC__
    static const bool once = [] { return mallopt(M_ARENA_MAX, 1) == 1; }();
    (void)once;
#endif
}

}  // namespace
#endif

JobPool::JobPool(int threads) {
#ifdef SALON_NO_THREADS
    (void)threads;
#else
    if (threads < 0) threads = std::min(Cores(), kMostThreads);
    if (threads > 0) ShareTheMainHeap();
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
#endif
}

JobPool::~JobPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

JobPool::Handle JobPool::Post(std::function<void()> work) { return Enqueue(std::move(work), false); }

JobPool::Handle JobPool::PostBackground(std::function<void()> work) { return Enqueue(std::move(work), true); }

JobPool::Handle JobPool::Enqueue(std::function<void()> work, bool background) {
    auto job = std::make_shared<Job>(std::move(work));
    job->background_ = background;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(job);
    }
    if (!threads_.empty()) wake_.notify_one();
    return job;
}

JobPool::Handle JobPool::TakeLocked(bool helping) {
    auto at = helping ? std::find_if(waiting_.begin(), waiting_.end(), [](const Handle& j) { return !j->background_; })
                      : waiting_.begin();
    if (at == waiting_.end()) return nullptr;
    Handle job = std::move(*at);
    waiting_.erase(at);
    job->begun_ = true;
    return job;
}

void JobPool::Run(const Handle& job) {
    try {
        if (job->work_) job->work_();
    } catch (const std::exception& e) {
        Log::Error(std::string("background job failed: ") + e.what());
    } catch (...) {
        Log::Error("background job failed");
    }
    {
        std::lock_guard lock(mutex_);
        job->ended_ = true;
        job->work_ = nullptr;  // what it holds goes now, not with the last handle
    }
    done_.notify_all();
}

void JobPool::Loop() {
    for (;;) {
        Handle job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = TakeLocked();
        }
        Run(job);
    }
}

void JobPool::Finish(const Handle& job) {
    if (!job) return;
    std::unique_lock lock(mutex_);
    while (!job->ended_) {
        if (!job->begun_) {
            // Not taken yet: it runs here, out of its turn.
            if (auto at = std::find(waiting_.begin(), waiting_.end(), job); at != waiting_.end()) waiting_.erase(at);
            job->begun_ = true;
            lock.unlock();
            Run(job);
            return;
        }
        // Running elsewhere: rather than wait idle, take one of those still waiting.
        if (Handle other = TakeLocked(/*helping=*/true)) {
            lock.unlock();
            Run(other);
            lock.lock();
            continue;
        }
        done_.wait(lock);
    }
}

bool JobPool::Done(const Handle& job) const {
    std::lock_guard lock(mutex_);
    return !job || job->ended_;
}

}  // namespace engine
