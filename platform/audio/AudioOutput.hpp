#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace engine {

// One playing of one clip; a source gets a fresh one each time it plays.
using VoiceId = std::uint64_t;

// Where sources send what they play: a mixer behind a device, one clocked by the engine, or nothing.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Change(VoiceId voice, float volume, bool loop) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Outputs without a device of their own mix this much more of the game's time.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine
