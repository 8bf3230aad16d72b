/*
 * Runs posted jobs one after another on a single thread. Post and Stop change the queue and the
 * stop flag under one mutex and signal the condition variable; Run sleeps on it, takes one job and
 * runs it outside the lock, so a job may itself post.
 */
#include "platform/online/Worker.hpp"

#include <exception>
#include <string>

#include "platform/core/Log.hpp"

namespace engine {

// thread_ is declared last, so the mutex, queue and flag exist before Run touches them.
Worker::Worker() : thread_([this] { Run(); }) {}

Worker::~Worker() { Stop(); }

bool Worker::Post(std::function<void()> job) {
    if (!job) return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void Worker::Stop() {
    // Unstarted jobs are moved here so that they are destroyed after the lock is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    // A thread cannot join itself, so a Stop called from a job does not wait.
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
        // An exception leaving the thread function would end the whole program.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("background job failed: ") + e.what());
        } catch (...) {
            Log::Error("background job failed");
        }
    }
}

}  // namespace engine
