#pragma once
#include <memory>
#include <vector>

#include "game/hair/HairChangeListener.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The answer to every change of the hair: a small sparkle that pops on the lock and is gone
// again in a moment, and one of a few happy sounds, never the same twice in a row. It takes no
// press and covers nothing for long, so the next stroke can follow at once. Changes that come
// together (the top pair) sparkle each and make one sound.
class HairReward final : public engine::Cloneable<HairReward, HairChangeListener> {
public:
    // Inactive template of the sparkle; each change shows a copy at the lock.
    engine::Ref<engine::GameObject> sparkle;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;

    static constexpr float kSparkleSeconds = 0.6f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr double kOneSoundSeconds = 0.3;

    void HairChanged(HairComponent& piece, HairChange change) override;

    // The clip played last, or -1.
    int lastClip() const { return lastClip_; }

private:
    void Sparkle_(HairComponent& piece);
    void Sound_();

    int lastClip_ = -1;
    double lastSoundAt_ = -1;
};

}  // namespace salon
