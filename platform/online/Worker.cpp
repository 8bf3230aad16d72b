/*
 * Runs queued jobs one at a time on a single thread, outside the lock, so a job may itself call
 * Post. Stopping sets a flag that refuses further jobs, empties the queue and wakes the thread to
 * leave its loop. An exception from a job is logged and goes no further.
 */
#include "platform/online/Worker.hpp"

#include <exception>
#include <string>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

void RunJob(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Error(std::string("background job failed: ") + e.what());
    } catch (...) {
        Log::Error("background job failed");
    }
}

}  // namespace

#ifdef SALON_NO_THREADS
Worker::Worker() = default;
#else
// thread_ is declared last, so the mutex, queue and flag exist before Run uses them.
Worker::Worker() : thread_([this] { Run(); }) {}
#endif

Worker::~Worker() { Stop(); }

bool Worker::Post(std::function<void()> job) {
    if (!job) return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
#ifndef SALON_NO_THREADS
        jobs_.push_back(std::move(job));
#endif
    }
#ifdef SALON_NO_THREADS
    // No threads: the job runs here; what it hands back still waits for the frame's drain.
    RunJob(job);
#else
    wake_.notify_one();
#endif
    return true;
}

void Worker::Stop() {
    // Outlives the lock, so destroying the dropped jobs never happens while mutex_ is held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Worker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        RunJob(job);
    }
}

}  // namespace engine
