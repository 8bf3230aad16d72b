/*
 * Turns photos into PNG files and brings each outcome back to the main thread. Save queues a
 * stamped job under mutex_; Run hands jobs one at a time to WriteOne_, which encodes and writes
 * with the lock released; HandBack then stores the result in shared_->finished and posts a Deliver
 * to the main-thread queue. Two locks keep the halves apart: mutex_ guards the jobs and the
 * worker's flags, the one in Shared guards finished results. Results still waiting at destruction
 * reach no callback, so Finish has to come first where callbacks matter.
 */
#include "platform/io/PhotoStore.hpp"

#include <ctime>
#include <utility>

#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MainThreadQueue.hpp"
#include "platform/core/WebStorage.hpp"
#include "platform/io/NewFile.hpp"
#include "platform/render/Png.hpp"

namespace engine {
namespace fs = std::filesystem;

PhotoStore::PhotoStore(fs::path folder, std::shared_ptr<MainThreadQueue> results)
    : folder_(std::move(folder)), results_(std::move(results)) {}

PhotoStore::~PhotoStore() {
    {
        std::unique_lock lock(mutex_);
        // The worker would go on for stop_ alone, but in builds without threads Wake_ writes
        // nothing while a hold stands, and the held photos would be lost.
        holds_ = 0;
        stop_ = true;
    }
    Wake_();
    if (worker_.joinable()) worker_.join();
    // The world may be gone by now; results not handed over are only logged.
    std::vector<Finished> left;
    {
        std::lock_guard lock(shared_->mutex);
        left.swap(shared_->finished);
    }
    for (auto& f : left)
        if (!f.result.ok) Log::Error("photo: could not keep '" + f.result.path.string() + "': " + f.result.error);
}

std::string PhotoStore::StampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    // Whole seconds only: two photos taken within one second share a stem, and NewFile::Write
    // tells them apart by the number it adds, -1 and then -2.
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return std::string(kStemPrefix) + "-" + buf;
}

void PhotoStore::Save(std::shared_ptr<const Texture2D> photo, RectInt area, Done done) {
    // The name is stamped now, when the child took it, not when the worker gets to it.
    Job job{std::move(photo), area, std::move(done), StampNow()};
    // The area must lie wholly inside the photo. In one 1920 wide, an area from x 1900 with width
    // 100 intersects to width 20, differs from what was asked and is refused.
    if (!job.photo || job.photo->Empty() ||
        RectInt::Intersect(area, {0, 0, job.photo->width(), job.photo->height()}) != area || area.Empty()) {
        // Refused here, so the worker never has anything to say but how the file went.
        Result refused;
        refused.path = folder_ / (job.stem + "-1.png");
        refused.error = "there is no picture in that area";
        HandBack(std::move(refused), std::move(job.done));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
#ifndef SALON_NO_THREADS
        // Started under mutex_, so two calls cannot both start a worker; Run has to wait for the
        // same lock and then finds the job already queued.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
#endif
    }
    Wake_();
}

void PhotoStore::Wake_() {
#ifdef SALON_NO_THREADS
    // No threads: the photos are written here and now; their results still come through the queue.
    std::unique_lock lock(mutex_);
    while (!jobs_.empty() && holds_ == 0 && !busy_) WriteOne_(lock);
#else
    wake_.notify_all();
#endif
}

void PhotoStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!jobs_.empty() && holds_ == 0); });
        if (jobs_.empty()) return;  // stopping, and nothing is owed
        WriteOne_(lock);
        if (jobs_.empty()) idle_.notify_all();
    }
}

void PhotoStore::WriteOne_(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();

    Result result = Write(folder_, job);
    job.photo.reset();  // the pixels go with the write, not with the next photo
    // The result is stored before busy_ drops, so once WaitIdle sees the store idle, Finish is
    // sure to find this result in its Deliver.
    HandBack(std::move(result), std::move(job.done));

    lock.lock();
    busy_ = false;
}

void PhotoStore::HandBack(Result result, Done done) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->finished.push_back({std::move(result), std::move(done)});
    }
    std::weak_ptr<Shared> weak = shared_;
    if (results_)
        results_->Post([weak] {
            if (auto shared = weak.lock()) Deliver(*shared);
        });
}

PhotoStore::Result PhotoStore::Write(const fs::path& folder, const Job& job) {
    Result r;
    r.path = folder / (job.stem + "-1.png");
    std::vector<uint8_t> png;
    if (!job.photo || !EncodePng(*job.photo, job.area, png)) {
        r.error = "the picture could not be encoded";
        return r;
    }
    const NewFile file =
        NewFile::Write(folder, job.stem, ".png", {reinterpret_cast<const char*>(png.data()), png.size()});
    r.path = file.path;
    r.ok = file.ok();
    r.error = file.error;
    return r;
}

std::optional<Texture2D> PhotoStore::Read(const fs::path& file, std::string& why) {
    const LimitedRead read = LimitedRead::File(file, kMaxPhotoBytes, false, LimitedRead::Links::Refuse);
    if (!read.ok()) {
        why = read.Why(kMaxPhotoBytes);
        return std::nullopt;
    }
    auto picture = DecodePng({reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size()}, file.string());
    if (!picture) why = "not a picture that can be read";
    else picture->name = file.stem().string();
    return picture;
}

void PhotoStore::Deliver(Shared& shared) {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(shared.mutex);
        // Swapped out so that callbacks run without the lock: a `done` that calls Save with a bad
        // area comes back into HandBack, which locks this same mutex. One call may take several
        // results; the hand-overs posted for the others then find an empty list.
        batch.swap(shared.finished);
    }
    for (auto& f : batch) {
        if (f.result.ok) {
            Log::Info("photo: kept '" + f.result.path.string() + "'");
            WebStorage::OfferPhoto(f.result.path);  // the browser's own album is out of the child's reach
        }
        else Log::Error("photo: could not keep '" + f.result.path.string() + "': " + f.result.error);
        if (f.done) f.done(f.result);
    }
}

void PhotoStore::Deliver() { Deliver(*shared_); }

void PhotoStore::WaitIdle() {
    {
        // Waiting on a held worker would never end.
        std::lock_guard lock(mutex_);
        holds_ = 0;
    }
    Wake_();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PhotoStore::Finish() {
    WaitIdle();
    Deliver();
}

std::size_t PhotoStore::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

void PhotoStore::HoldWorker() {
    std::lock_guard lock(mutex_);
    ++holds_;
}

void PhotoStore::ReleaseWorker() {
    {
        std::lock_guard lock(mutex_);
        // WaitIdle may already have cleared the holds, so a late release must not take the count
        // below zero, where no photo would start.
        if (holds_ > 0) --holds_;
    }
    Wake_();
}

}  // namespace engine
