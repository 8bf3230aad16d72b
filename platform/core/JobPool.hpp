#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads running independent jobs (reading and decoding files) while the caller goes on;
// whoever needs a job's result finishes it: runs it on its own thread when no thread has taken it
// yet, else helps with the others waiting and then waits for it. Builds without threads
// (SALON_NO_THREADS) and a pool of no threads run every job inside Finish, in the caller's order.
class JobPool {
public:
    class Job;
    using Handle = std::shared_ptr<Job>;

    // Negative: one thread for each core this process may run on, at most kMostThreads.
    explicit JobPool(int threads = -1);
    // Drops the jobs not begun and waits for those running.
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    Handle Post(std::function<void()> work);
    // Work nobody waits for yet, maybe long: only the pool's threads take it up, never a Finish
    // helping while it waits for another job (its own Finish still runs it).
    Handle PostBackground(std::function<void()> work);
    // Back once the job has run (at once when it already has). Main thread, or any one thread.
    void Finish(const Handle& job);
    bool Done(const Handle& job) const;
    int threads() const { return static_cast<int>(threads_.size()); }

    static constexpr int kMostThreads = 4;
    // The cores this process may run on (its affinity), at least 1.
    static int Cores();

private:
    Handle Enqueue(std::function<void()> work, bool background);
    // Takes the oldest job not begun (not a background one when `helping`); null when none waits.
    // Under the lock.
    Handle TakeLocked(bool helping = false);
    void Run(const Handle& job);
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job was posted, or the pool stops
    std::condition_variable done_;  // a job ended
    std::deque<Handle> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
