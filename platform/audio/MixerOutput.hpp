#pragma once
#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/Mixer.hpp"

namespace engine {

// An output that hands everything to its own software mixer; backends decide who pulls the frames.
class MixerOutput : public IAudioOutput {
public:
    explicit MixerOutput(int sampleRate = Mixer::kDefaultRate) : mixer_(sampleRate) {}

    void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        mixer_.Start(voice, std::move(clip), volume, loop);
    }
    void Stop(VoiceId voice) override { mixer_.Stop(voice); }
    void Change(VoiceId voice, float volume, bool loop) override { mixer_.Change(voice, volume, loop); }
    void SetPaused(bool paused) override { mixer_.SetPaused(paused); }

    Mixer& mixer() { return mixer_; }

private:
    Mixer mixer_;
};

}  // namespace engine
