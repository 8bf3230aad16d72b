/*
 * Turns elapsed game time into a whole number of mixed frames, carrying the remainder so that many
 * small steps add up to the right total.
 */
#include "platform/backend/headless/HeadlessAudio.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void HeadlessAudio::Advance(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    owed_ += seconds * mixer().sampleRate();
    // Steps of 1/60 s at 22050 Hz are 367.5 frames, so calls yield 367 and 368 in turn. The small
    // allowance keeps rounding from losing a frame when the sum lands just under a whole number.
    const double whole = std::floor(owed_ + 1e-6);
    owed_ = std::max(0.0, owed_ - whole);
    // In blocks of at most a second: a long step costs time, never memory.
    auto left = static_cast<size_t>(whole);
    const auto most = static_cast<size_t>(mixer().sampleRate());
    lastPeak_ = 0;
    while (left > 0) {
        const size_t frames = std::min(left, most);
        left -= frames;
        block_.resize(frames);
        mixer().Mix(block_);
        framesMixed_ += frames;
        for (float s : block_) lastPeak_ = std::max(lastPeak_, std::fabs(s));
        if (capture_) {
            const size_t room = kMaxCaptured - std::min(kMaxCaptured, captured_.size());
            captured_.insert(captured_.end(), block_.begin(), block_.begin() + static_cast<long>(std::min(room, frames)));
        }
    }
}

}  // namespace engine
