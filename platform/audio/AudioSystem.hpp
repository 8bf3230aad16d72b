#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class World;

// Where sources send what they play; a device-backed mixer or nothing at all.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void OnPlay(const AudioSource& source) = 0;
    virtual void OnStop(const AudioSource& source) = 0;
    virtual void SetPaused(bool paused) = 0;
};

// The audio service: the global listener pause, the output, and a record of what was played.
class AudioSystem {
public:
    static AudioSystem& Install(World& world, IAudioOutput* output = nullptr);

    void SetOutput(IAudioOutput* output) { output_ = output; }
    // The listener's pause flag: pauses every source at once.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    void NotifyPlay(const AudioSource& source);
    void NotifyStop(const AudioSource& source);
    // Clip names in the order they were started (tests and the log).
    const std::vector<std::string>& played() const { return played_; }

private:
    IAudioOutput* output_ = nullptr;
    bool paused_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine
