#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace engine {

// Sound files: 16-bit PCM WAV, mono or stereo, read into the mono float clip the mixer plays.
// Anything else, damaged or too large is refused with a message saying why.
struct WavLimits {
    static constexpr std::size_t kMaxFileBytes = 16u << 20;  // about three minutes of stereo
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 96000;
};

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
std::shared_ptr<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string name, std::string& error);

// 16-bit mono PCM at the clip's rate; samples beyond -1..1 are clipped.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
bool WriteWavFile(const std::filesystem::path& file, const AudioClip& clip, std::string& error);

}  // namespace engine
