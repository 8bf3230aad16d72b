#include "content/sounds/SnipSound.hpp"

#include <cmath>

namespace salon::content {

std::shared_ptr<const engine::AudioClip> MakeSnipSound() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "snip";
    const int rate = clip->sampleRate;
    const int length = rate * 3 / 10;
    clip->samples.resize(static_cast<size_t>(length));
    unsigned noise = 22222u;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // A click at 0 and at 0.14 s: a short bright burst that dies away fast.
        float local = t < 0.14f ? t : t - 0.14f;
        float envelope = std::exp(-local * 60.0f) * 0.35f;
        noise = noise * 1664525u + 1013904223u;
        float white = static_cast<float>(noise >> 9) / static_cast<float>(1u << 23) * 2.0f - 1.0f;
        float ring = std::sin(2.0f * 3.14159265f * 3200.0f * t);
        clip->samples[static_cast<size_t>(i)] = envelope * (0.6f * white + 0.4f * ring);
    }
    return clip;
}

}  // namespace salon::content
