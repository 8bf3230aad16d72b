#include "platform/audio/PendingSamples.hpp"

#include <utility>

namespace engine {

void PendingSamples::Run() {
    std::lock_guard lock(mutex_);
    if (done_) return;
    std::vector<float> made = decode_(error_);
    decode_ = nullptr;  // the file's bytes go with it
    // A length that moved under the decoding would put the mixer's loop and the source's clock apart.
    if (!made.empty()) made.resize(frames_, 0.0f);
    samples_ = std::move(made);
    done_ = true;
}

bool PendingSamples::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::string PendingSamples::TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, {});
}

}  // namespace engine
