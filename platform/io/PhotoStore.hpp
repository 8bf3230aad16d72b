#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Texture2D.hpp"

namespace engine {

class MainThreadQueue;

// Keeps photos as PNG files in one folder. Encoding and writing happen on one worker thread of
// its own, so the frame that asks costs a queue push (builds without threads write at once); each result comes back through the main
// thread queue, where it is logged (a failure in one line naming the file) and handed to the caller.
// In the browser a kept photo is also offered to the device there (WebStorage::OfferPhoto).
class PhotoStore {
public:
    struct Result {
        bool ok = false;
        std::filesystem::path path;  // the file written, or the one that was meant
        std::string error;           // why not, when not ok
    };
    using Done = std::function<void(const Result&)>;

    // `results` is the world's main-thread queue.
    PhotoStore(std::filesystem::path folder, std::shared_ptr<MainThreadQueue> results);
    // Finishes every queued photo first: one asked for is never dropped at exit.
    ~PhotoStore();
    PhotoStore(const PhotoStore&) = delete;
    PhotoStore& operator=(const PhotoStore&) = delete;

    // Queues `area` (pixels, origin top-left) of the photo, which nobody may change afterwards (a
    // new photo is a new texture); returns at once. `done` runs on the main thread, may be empty.
    void Save(std::shared_ptr<const Texture2D> photo, RectInt area, Done done = {});

    // Blocks until the worker has written everything queued; results still come through the queue.
    void WaitIdle();
    // WaitIdle, then hands over here, on the calling (main) thread, the results not yet handed
    // over. For shutdown, while the world still stands.
    void Finish();

    // Photos queued or being written.
    std::size_t pending() const;
    const std::filesystem::path& folder() const { return folder_; }

    // While held, the worker starts no photo (tests prove with it what runs where).
    void HoldWorker();
    void ReleaseWorker();

    // Names of the files: "<kStemPrefix>-<local date>-<time>-<n>.png".
    static constexpr const char* kStemPrefix = "salon";
    // Far above any photo the game takes (a screen's worth of pixels, stored raw); a larger file
    // is not one of ours.
    static constexpr std::size_t kMaxPhotoBytes = 32u * 1024 * 1024;

    // Reads a kept photo back: a regular file (not a link, a pipe or a device) of at most
    // kMaxPhotoBytes, judged before any byte is read, then decoded. Nothing, with `why`, otherwise.
    static std::optional<Texture2D> Read(const std::filesystem::path& file, std::string& why);

private:
    struct Job {
        std::shared_ptr<const Texture2D> photo;
        RectInt area;
        Done done;
        std::string stem;
    };
    struct Finished {
        Result result;
        Done done;
    };
    // What the worker and the queued hand-overs share; the hand-overs hold it weakly, so one
    // that runs after the store is gone does nothing.
    struct Shared {
        std::mutex mutex;
        std::vector<Finished> finished;
    };

    void Run();
    // Takes the first queued job and writes it, unlocked meanwhile; `lock` holds mutex_ again after.
    void WriteOne_(std::unique_lock<std::mutex>& lock);
    // With the worker thread, wakes it; in builds without threads, writes what is queued, now.
    void Wake_();
    // Any thread: the result waits for the main thread's next drain (or Finish).
    void HandBack(Result result, Done done);
    static Result Write(const std::filesystem::path& folder, const Job& job);
    void Deliver();
    static void Deliver(Shared& shared);
    static std::string StampNow();

    std::filesystem::path folder_;
    std::shared_ptr<MainThreadQueue> results_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    int holds_ = 0;
    std::thread worker_;  // started by the first photo
};

}  // namespace engine
