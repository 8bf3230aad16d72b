#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The samples of a clip whose load left the decoding for later. Decoded once, by whoever comes
// first (a worker ahead of time, or the clip's first play); a second comer waits for the first.
class PendingSamples {
public:
    // Gives the samples, or empty ones with `error` saying why.
    using Decode = std::function<std::vector<float>(std::string& error)>;

    PendingSamples(std::size_t frames, Decode decode) : frames_(frames), decode_(std::move(decode)) {}

    // What the file's header promises; the decoded samples are made to match it.
    std::size_t frames() const { return frames_; }
    void Run();
    bool done() const;
    // Whole once Run returned (on this thread, or Run was seen done).
    const std::vector<float>& samples() const { return samples_; }
    // Why the decoding failed, once; empty otherwise.
    std::string TakeError();

private:
    const std::size_t frames_;
    mutable std::mutex mutex_;
    Decode decode_;
    bool done_ = false;
    std::vector<float> samples_;
    std::string error_;
};

}  // namespace engine
