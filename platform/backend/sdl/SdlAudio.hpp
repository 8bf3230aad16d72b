#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/audio/MixerOutput.hpp"

namespace engine {

struct SdlAudioOptions {
    std::string driver;  // empty: SDL's choice (SDL_AUDIODRIVER)
    int sampleRate = Mixer::kDefaultRate;
    int bufferFrames = 512;  // about 23 ms at 22050 Hz: short enough for a tap to feel instant
};

// Real sound through SDL's audio device. SDL's audio thread calls back for frames and takes them
// from the mixer under its short lock; the game's frame never waits on the device.
class SdlAudio final : public MixerOutput {
public:
    // How well the device thread kept up, for the log and for soak runs.
    struct Stats {
        std::uint64_t callbacks = 0;
        // Once settled (after kSettleMs): callbacks that came more than a buffer and a half after
        // the last, each a stretch the device played without new sound.
        std::uint64_t late = 0;
        double longestGapMs = 0;
        double longestGapAtMs = 0;  // when it ended, from the device's opening
        double startGapMs = 0;      // the longest gap while the device was starting
        double longestMixMs = 0;
    };

    // Some servers take a second or two to start a stream; that is not a stall during play.
    static constexpr double kSettleMs = 2000;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False, with one log line, when no device opens: the game then goes on silent.
    bool Open(const SdlAudioOptions& options = {});
    void Close();
    bool IsOpen() const { return device_ != 0; }
    Stats stats() const;
    // The device's buffer in milliseconds, as SDL granted it.
    double bufferMs() const { return bufferMs_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Pull(std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool started_ = false;
    double bufferMs_ = 0;
    std::atomic<std::uint64_t> callbacks_{0};
    std::atomic<std::uint64_t> late_{0};
    std::atomic<std::uint64_t> lastCallbackNs_{0};
    std::atomic<std::uint64_t> longestGapNs_{0};
    std::atomic<std::uint64_t> longestGapAtNs_{0};
    std::atomic<std::uint64_t> startGapNs_{0};
    std::uint64_t openedNs_ = 0;
    std::atomic<std::uint64_t> longestMixNs_{0};
};

}  // namespace engine
