#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

// Rounded and clamped to 16 bits, as the file will hold it.
std::vector<std::int16_t> ToPcm16(const Signal& s);
// The 44-byte header of a mono 16-bit PCM file holding `frames` frames.
std::vector<std::uint8_t> WavHeader(std::uint32_t frames, int rate = kRate);
// Writes beside the target and renames, so a reader never sees half a file. False with `error` set.
bool WriteWav(const std::filesystem::path& file, const Signal& s, std::string& error);

}  // namespace soundgen
