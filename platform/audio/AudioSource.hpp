#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Component.hpp"

namespace engine {

// Plays one clip at a time; playback runs in real time, whatever the game's time scale. Whether it
// is playing and where it is follow the engine's clock, so they read the same with or without a
// device.
class AudioSource final : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings, not the playing: it has not been told to play.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    float time() const { return position_; }
    float length() const { return clip ? clip->length() : 0.0f; }
    VoiceId voice() const { return voice_; }
    // What the last Play started; `clip` may have been swapped since.
    const AudioClip* playingClip() const { return playing_ ? sounding_.get() : nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    std::shared_ptr<const AudioClip> sounding_;
    float position_ = 0;
    VoiceId voice_ = 0;
    long long startFrame_ = -1;
    float sentVolume_ = 1;
    bool sentLoop_ = false;
};

}  // namespace engine
