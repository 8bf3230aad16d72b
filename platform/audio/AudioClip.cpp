/*
 * Gives out a clip's samples, first running any pending decode and logging the error it left.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/core/Log.hpp"

namespace engine {

const std::vector<float>& AudioClip::Samples() const {
    if (!pending_) return samples;
    pending_->Run();
    if (const std::string error = pending_->TakeError(); !error.empty()) Log::Warning(error);
    return pending_->samples();
}

}  // namespace engine
