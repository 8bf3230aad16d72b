#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace salon::testing::audio {

// Sample i is (i % 90 + 1) / 100: in a clip of up to 90, every position reads differently.
inline std::shared_ptr<engine::AudioClip> Ramp(std::string name, size_t length, int rate = 22050) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate;
    for (size_t i = 0; i < length; ++i) c->samples.push_back(static_cast<float>(i % 90 + 1) / 100.0f);
    return c;
}

inline std::shared_ptr<engine::AudioClip> Constant(std::string name, float seconds, float value, int rate = 22050) {
    auto c = engine::AudioClip::Silent(std::move(name), seconds, rate);
    for (float& s : c->samples) s = value;
    return c;
}

}  // namespace salon::testing::audio
