#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

namespace engine {

// Sums the playing voices into mono frames at one rate. The game thread starts and stops voices
// while a device thread pulls frames; each holds the lock only for its own short step.
class Mixer {
public:
    static constexpr int kDefaultRate = 22050;
    // More voices than this and the oldest gives way: a child tapping fast must not pile up sound.
    static constexpr size_t kMaxVoices = 32;
    // A stopped voice fades over this many frames: cutting a wave mid-swing clicks.
    static constexpr int kReleaseFrames = 96;

    explicit Mixer(int sampleRate = kDefaultRate);

    int sampleRate() const { return rate_; }
    void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void Change(VoiceId voice, float volume, bool loop);
    void StopAll();
    // Paused, the mixer writes silence and every voice keeps its place.
    void SetPaused(bool paused);
    bool paused() const;

    // Replaces `out` with the next frames, clamped to [-1, 1].
    void Mix(std::span<float> out);
    void Mix(std::span<std::int16_t> out);

    size_t voiceCount() const;
    bool IsPlaying(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        const std::vector<float>* samples = nullptr;  // the clip's, whole before the voice is added
        float volume = 1;
        bool loop = false;
        double position = 0;  // in the clip's own samples
        double step = 1;      // clip samples per output frame
        int release = -1;     // frames left of the fade after a stop; -1 while not stopping
    };
    void MixLocked(float* out, size_t frames);
    static bool MixVoice(Voice& v, float* out, size_t frames);

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
