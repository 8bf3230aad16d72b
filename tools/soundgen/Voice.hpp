#pragma once
#include <cstdint>
#include <vector>

#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

// One moment of a voice; the synthesiser glides in straight lines between them.
struct VoiceKey {
    double time;      // seconds
    double pitch;     // Hz
    double f1, f2, f3;  // formant centres, Hz
    double level;     // 0..1
    double breath = 0.08;  // share of breathy noise
};

// A wordless voice by formant synthesis: the harmonics of a soft glottal source are weighted by
// three vocal-tract resonances, so the sound is band-limited by construction and never buzzes.
Signal SingVoice(const std::vector<VoiceKey>& keys, std::uint32_t seed);

}  // namespace soundgen
