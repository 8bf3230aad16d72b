#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/PendingSamples.hpp"

namespace engine {

// A sound in memory: mono float samples. A long one may come with its samples still to decode
// (`pending_`); its length is known from the start and the samples are there at its first play.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;  // empty while pending_: read them through Samples()
    std::shared_ptr<PendingSamples> pending_;

    std::size_t frames() const { return pending_ ? pending_->frames() : samples.size(); }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
    // The whole sound, decoded first here if no worker has done it (waiting for one that has
    // begun). A decoding that failed says why in the log, once, and gives no samples: silence.
    const std::vector<float>& Samples() const;

    // The sample count drops any fraction: 0.25 seconds at 22050 gives 5512 zeros.
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int rate = 22050) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->sampleRate = rate;
        c->samples.assign(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
        return c;
    }
};

}  // namespace engine
