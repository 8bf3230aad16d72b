#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

// Vorbis quality (-0.1..1) of the game's sounds: at 22 kHz mono it keeps every effect and both
// tunes well under audible difference and makes them about an eighth of their 16-bit size.
inline constexpr float kOggQuality = 0.7f;
// Frames coded before and after the sound and dropped again by the game's reader (the stream's
// "EDGE_PADDING" comment): the codec starts and ends a stream roughly, so the sound's own first and
// last frames get neighbours to be coded with. A loop is padded with its own other end, so its
// seam is coded as if it ran on; anything else with silence. A loop's stream also says "LOOP_SEAM":
// the reader fades its start in from the coded run-on past its end, so the seam has no step.
inline constexpr int kOggPadding = 2048;

// The whole signal as one Ogg Vorbis stream, mono at `rate`. The same signal and serial give the
// same bytes every run. Empty on failure.
std::vector<std::uint8_t> EncodeOgg(const Signal& s, bool loop, int rate = kRate, float quality = kOggQuality,
                                    int serial = 1);
// Writes beside the target and renames, so a reader never sees half a file. False with `error` set.
bool WriteOgg(const std::filesystem::path& file, const Signal& s, bool loop, std::string& error);

}  // namespace soundgen
