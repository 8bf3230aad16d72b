/*
 * Tracks playback by adding up real frame time itself, and tells the AudioSystem, if the world has
 * one, of starts, stops and changed settings. Play fixes the clip in sounding_, so swapping `clip`
 * later leaves the running sound alone, and Update moves the position and ends a sound that does
 * not loop. Disabling stops the sound; enabling starts one only with playOnAwake.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
    if (!clip || !gameObject() || !gameObject()->activeInHierarchy()) return;
    auto* audio = world().Get<AudioSystem>();
    // The stop notice reads voice_ and sounding_, so it goes out before both are replaced.
    if (playing_ && audio) audio->NotifyStop(*this);
    playing_ = true;
    sounding_ = clip;
    position_ = 0;
    // The output mixes this frame's time at the next frame's start: count from there too.
    startFrame_ = world().time().frameCount;
    sentVolume_ = volume;
    sentLoop_ = loop;
    voice_ = audio ? audio->NotifyPlay(*this) : 0;
}

void AudioSource::Stop() {
    if (!playing_) return;
    if (gameObject())
        if (auto* audio = world().Get<AudioSystem>()) audio->NotifyStop(*this);
    playing_ = false;
    sounding_.reset();
    position_ = 0;
}

bool AudioSource::isPlaying() const {
    return playing_ && sounding_ && (loop || position_ < sounding_->length());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_ || !sounding_) return;
    auto* audio = world().Get<AudioSystem>();
    // Sent ahead of the pause check, so a new volume reaches the output even while paused.
    if (audio && (volume != sentVolume_ || loop != sentLoop_)) {
        sentVolume_ = volume;
        sentLoop_ = loop;
        audio->NotifyChange(*this);
    }
    if (audio && audio->paused()) return;
    if (world().time().frameCount == startFrame_) return;
    position_ += static_cast<float>(world().time().unscaledDeltaTime);
    const float length = sounding_->length();
    if (loop && length > 0) {
        while (position_ >= length) position_ -= length;
    } else if (position_ >= length) {
        // A natural end sends no stop notice, and time() keeps the final position until the next
        // Play.
        playing_ = false;
        sounding_.reset();
    }
}

}  // namespace engine
