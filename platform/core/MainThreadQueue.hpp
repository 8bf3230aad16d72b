#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished on other threads, handed back to the frame loop. Any thread may post; only the
// frame drains. Threads keep a shared handle, so a post after the world has gone is dropped
// instead of touching freed memory.
class MainThreadQueue {
public:
    // False once the queue is closed: the work is dropped.
    bool Post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits for the next drain.
    void Drain();
    // Drops the queued work without running it; later posts are dropped too.
    void Close();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
    bool closed_ = false;
};

}  // namespace engine
