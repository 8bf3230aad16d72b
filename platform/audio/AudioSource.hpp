#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace engine {

// Plays one clip at a time; playback runs in real time, whatever the game's time scale.
class AudioSource final : public Cloneable<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    float time() const { return position_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    float position_ = 0;
};

}  // namespace engine
