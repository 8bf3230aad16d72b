#include "tools/soundgen/Voice.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

VoiceKey At(const std::vector<VoiceKey>& keys, double t) {
    if (t <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const VoiceKey &a = keys[i - 1], &b = keys[i];
            const double u = (t - a.time) / std::max(1e-9, b.time - a.time);
            auto mix = [u](double x, double y) { return x + (y - x) * u; };
            return {t, mix(a.pitch, b.pitch), mix(a.f1, b.f1), mix(a.f2, b.f2), mix(a.f3, b.f3),
                    mix(a.level, b.level), mix(a.breath, b.breath)};
        }
    }
    return keys.back();
}

// A resonance's gain at `hz`: a soft bell around the centre, a little wider for higher formants.
double Resonance(double hz, double centre, double width) {
    const double d = (hz - centre) / width;
    return 1.0 / (1.0 + d * d);
}

}  // namespace

Signal SingVoice(const std::vector<VoiceKey>& keys, std::uint32_t seed) {
    if (keys.empty()) return {};
    constexpr int kHarmonics = 40;
    constexpr double kTop = 4500;  // nothing above: warm, never shrill
    const size_t n = Frames(keys.back().time);
    Signal out(n, 0.0f);
    std::vector<double> phase(kHarmonics + 1, 0.0);
    Rng rng(seed);
    Biquad breath1 = Biquad::BandPass(800, 2), breath2 = Biquad::BandPass(2000, 2);
    const double vibratoRate = 5.2;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const VoiceKey k = At(keys, t);
        // A slow, small vibrato that grows in after the onset, as a singer's does.
        const double vibrato = 1 + 0.012 * SoftRise(t, 0.25) * std::sin(2 * kPi * vibratoRate * t);
        const double f0 = k.pitch * vibrato;
        double sample = 0;
        for (int h = 1; h <= kHarmonics; ++h) {
            const double hz = f0 * h;
            if (hz > kTop) break;
            phase[static_cast<size_t>(h)] += 2 * kPi * hz / kRate;
            // A soft source, falling about 6 dB per octave; the resonances give the vowel its colour.
            const double source = 1.0 / h;
            const double tract =
                0.02 + Resonance(hz, k.f1, 70) + 0.7 * Resonance(hz, k.f2, 100) + 0.35 * Resonance(hz, k.f3, 150);
            sample += source * tract * std::sin(phase[static_cast<size_t>(h)]);
        }
        if (i % 64 == 0) {
            breath1.SetBandPass(k.f1, 3);
            breath2.SetBandPass(k.f2, 4);
        }
        const float noise = rng.Noise();
        const double airy = breath1(noise) + 0.6 * breath2(noise);
        out[i] = static_cast<float>(k.level * ((1 - k.breath) * sample + k.breath * 3.0 * airy));
    }
    return out;
}

}  // namespace soundgen
