#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One background thread running jobs in the order given. Stop() drops the jobs not yet begun
// and waits for the one running; jobs should be short (file and decode work, no network).
// Builds without threads run each job inside Post.
class Worker {
public:
    Worker();
    ~Worker();  // Stop()
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // False once stopped: the job is dropped.
    bool Post(std::function<void()> job);
    void Stop();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
