#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/core/World.hpp"

namespace engine {

class AudioSource;

// One start or stop, stamped with the engine's unscaled clock (the one audio runs on).
struct AudioEvent {
    enum class Kind { Start, Stop };
    Kind kind = Kind::Start;
    std::string clip;
    double time = 0;
    bool loop = false;
};

// The audio service: the global listener pause, the output, and a record of what was played.
// Each frame it lets an engine-clocked output mix the frame's time.
class AudioSystem final : public WorldSystem {
public:
    // A record of the recent past, not of a whole afternoon's play.
    static constexpr size_t kKept = 512;

    static AudioSystem& Install(World& world, IAudioOutput* output = nullptr);
    explicit AudioSystem(World& world) : world_(world) {}

    void SetOutput(IAudioOutput* output);
    IAudioOutput* output() const { return output_; }
    // The listener's pause flag: pauses every source at once.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    VoiceId NotifyPlay(const AudioSource& source);
    void NotifyStop(const AudioSource& source);
    void NotifyChange(const AudioSource& source);
    // Clip names in the order they were started (tests and the log).
    const std::vector<std::string>& played() const { return played_; }
    // Starts and stops with their time, oldest first.
    const std::deque<AudioEvent>& history() const { return history_; }

    void OnPhase(Phase phase, World& world) override;

private:
    void Record(AudioEvent event);

    World& world_;
    IAudioOutput* output_ = nullptr;
    bool paused_ = false;
    VoiceId nextVoice_ = 1;
    std::vector<std::string> played_;
    std::deque<AudioEvent> history_;
};

}  // namespace engine
