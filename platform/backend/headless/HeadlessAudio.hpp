#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/MixerOutput.hpp"

namespace engine {

// No device: the mixer is pulled by the game's own clock, so a test that steps one second hears
// exactly one second. What was mixed can be kept for a test to look at.
class HeadlessAudio final : public MixerOutput {
public:
    // Enough for any test; longer runs keep counting but stop keeping frames.
    static constexpr size_t kMaxCaptured = 60 * Mixer::kDefaultRate;

    explicit HeadlessAudio(int sampleRate = Mixer::kDefaultRate) : MixerOutput(sampleRate) {}

    void Advance(double seconds) override;

    std::uint64_t framesMixed() const { return framesMixed_; }
    // The loudest sample of the last Advance.
    float lastPeak() const { return lastPeak_; }
    void SetCapture(bool on) { capture_ = on; }
    const std::vector<float>& captured() const { return captured_; }

private:
    double owed_ = 0;  // a fraction of a frame carried to the next call
    std::uint64_t framesMixed_ = 0;
    float lastPeak_ = 0;
    bool capture_ = false;
    std::vector<float> block_;
    std::vector<float> captured_;
};

}  // namespace engine
