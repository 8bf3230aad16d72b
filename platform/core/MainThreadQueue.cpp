/*
 * Passes closures from any thread to the one that drains. The mutex guards only the list and the
 * closed flag; closures run and are destroyed outside it, so they may call back into the queue.
 */
#include "platform/core/MainThreadQueue.hpp"

#include <exception>
#include <string>

#include "platform/core/Log.hpp"

namespace engine {

bool MainThreadQueue::Post(std::function<void()> work) {
    // Calling an empty function would throw in Drain.
    if (!work) return false;
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    work_.push_back(std::move(work));
    return true;
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(work_);
    }
    // Outside the lock: the work may post again.
    for (auto& work : batch) {
        // Caught per item, so one failure does not lose the rest of the batch.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("work handed back to the main thread failed: ") + e.what());
        } catch (...) {
            Log::Error("work handed back to the main thread failed");
        }
    }
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        // Closed under the same lock as the swap, so no post can slip in between and stay queued.
        closed_ = true;
        dropped.swap(work_);
    }
    // Destroyed here, unlocked, in case a captured object posts from its destructor.
    dropped.clear();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

}  // namespace engine
