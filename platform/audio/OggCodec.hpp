#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace engine {

// Ogg Vorbis sound files, decoded into the same mono float clip a WAV gives
// (stereo and more are averaged). Damaged, truncated or oversized files are refused with the reason.
// A stream whose comments say "EDGE_PADDING=N" carries N frames of coding context before and after
// the sound itself; they are dropped. With "LOOP_SEAM" too, the padding after the end is the loop's
// own start coded on from its end: the clip's first N frames fade from it to the start's own coding,
// so where the end meets the start on replay the coding noise runs on without a step.
struct OggLimits {
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr double kMaxSeconds = 600;  // decoded length; a short file cannot claim hours
    // From this long on (music), a sound is decoded after its load: see LoadOgg.
    static constexpr double kDecodeLaterSeconds = 8;
};

std::shared_ptr<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
std::shared_ptr<AudioClip> ReadOggFile(const std::filesystem::path& file, std::string name, std::string& error);

// As DecodeOgg, but a long sound only has its headers read: its samples are decoded from the kept
// bytes by whoever first needs them or runs the clip's pending_ earlier, so that loading music
// costs next to nothing. What the headers show wrong is refused here as DecodeOgg would; damage
// further in is found by that decoding, which says why (in the log) and gives silence.
std::shared_ptr<AudioClip> LoadOgg(std::vector<std::uint8_t> bytes, std::string name, std::string& error);

enum class SoundDecoding { Whole, LongOnesLater };
// Reads either kind by the file's extension (".ogg", else WAV).
std::shared_ptr<AudioClip> ReadSoundFile(const std::filesystem::path& file, std::string name, std::string& error,
                                         SoundDecoding decoding = SoundDecoding::Whole);

}  // namespace engine
