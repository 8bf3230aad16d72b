/*
 * Holds a named run of mono samples with its rate, from which the length in seconds is worked out.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }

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
