#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"

namespace engine {

void AudioSource::Play() {
    if (!clip || !gameObject() || !gameObject()->activeInHierarchy()) return;
    playing_ = true;
    position_ = 0;
    if (auto* audio = world().Get<AudioSystem>()) audio->NotifyPlay(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    position_ = 0;
    if (gameObject())
        if (auto* audio = world().Get<AudioSystem>()) audio->NotifyStop(*this);
}

bool AudioSource::isPlaying() const {
    return playing_ && clip && (loop || position_ < clip->length());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    auto* audio = world().Get<AudioSystem>();
    if (audio && audio->paused()) return;
    position_ += static_cast<float>(world().time().unscaledDeltaTime);
    if (loop && clip->length() > 0) {
        while (position_ >= clip->length()) position_ -= clip->length();
    } else if (position_ >= clip->length()) {
        playing_ = false;
    }
}

}  // namespace engine
