/*
 * Builds each touch, water, air and voice sound as a signal of float samples. Short sounds are
 * layered with two helpers that add into a shared signal at a given time: one a gliding sine, the
 * other filtered noise under an envelope. Longer textures run noise through filters frame by
 * frame, and the looping ones render an extra overlap that MakeLoop uses to join end to start. The
 * voices are lists of timed keys handed to SingVoice. Random numbers come from a generator with a
 * fixed seed in each function, so adding, removing or reordering draws changes what follows them.
 */
#include "tools/soundgen/Effects.hpp"

#include <cmath>
#include <vector>

#include "tools/soundgen/Voice.hpp"

namespace soundgen {

namespace {

// A sine whose pitch glides from `from` to `to`, plucked: drops, bubbles, soft ticks.
void Blip(Signal& s, double start, double seconds, double from, double to, double decay, float gain) {
    const size_t first = Frames(start), n = Frames(seconds);
    // Grows the clip when a layer runs past its end and never shortens it, so layers can be added
    // in any order without losing earlier ones.
    if (s.size() < first + n) s.resize(first + n, 0.0f);
    // Phase is summed step by step because the pitch moves; sin(2 * pi * hz * t) with a changing
    // hz would bend the glide away from the wanted pitches.
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Glides by equal ratios, not equal steps in Hz, so both ends must be above zero. From 520
        // to 1450 Hz the halfway pitch is about 868 Hz, not 985.
        const double hz = from * std::pow(to / from, t / seconds);
        phase += 2 * kPi * hz / kRate;
        // Fades the last 10 ms so the sine does not stop mid-swing with a tick. Blips under 40 ms
        // fade over a quarter of their length instead: 0.02 s gives 5 ms.
        const double tail = SoftRise(seconds - t, std::min(0.01, seconds / 4));
        s[first + i] += gain * Pluck(t, 0.002, decay) * static_cast<float>(tail * std::sin(phase));
    }
}

// Filtered noise with an envelope; `shape` maps time to a level.
template <class Shape>
void Noise(Signal& s, double start, double seconds, Biquad filter, Rng& rng, float gain, Shape shape) {
    // The filter is a copy, so its state starts afresh for every burst, while the generator is
    // shared and moves on by one draw per frame. There is no closing fade here: the shape has to
    // bring the level down by itself before the burst ends.
    const size_t first = Frames(start), n = Frames(seconds);
    if (s.size() < first + n) s.resize(first + n, 0.0f);
    for (size_t i = 0; i < n; ++i) s[first + i] += gain * shape(static_cast<double>(i) / kRate) * filter(rng.Noise());
}

// A level that swells in and out over the clip, for sounds with no hard onset.
float Swell(double t, double seconds, double in, double out) {
    return SoftRise(t, in) * SoftRise(seconds - t, out);
}

}  // namespace

Signal Click() {
    Signal s(Frames(0.09), 0.0f);
    Blip(s, 0.0, 0.07, 950, 520, 0.018, 0.8f);
    Rng rng(11);
    Noise(s, 0.0, 0.02, Biquad::BandPass(2500, 1.5), rng, 0.25f, [](double t) { return Pluck(t, 0.001, 0.004); });
    return s;
}

Signal Comb() {
    Signal s(Frames(0.55), 0.0f);
    Rng rng(23);
    // Teeth passing through hair: quick soft ticks, slower at the ends of the stroke.
    double t = 0.02;
    for (int k = 0; k < 14; ++k) {
        // Loudest mid-stroke: about 0.56 for the first and last tick, nearly 1 for the two in the
        // middle.
        const float level = 0.5f + 0.5f * std::sin(static_cast<float>(kPi) * (k + 0.5f) / 14);
        Noise(s, t, 0.02, Biquad::BandPass(2000 + 60 * k, 4), rng, 0.9f * level, [](double u) { return Pluck(u, 0.001, 0.004); });
        Blip(s, t, 0.02, 1500 + 40 * k, 1400 + 40 * k, 0.005, 0.2f * level);
        // The gap is 38 ms after the first tick and about 27 ms in the middle. The last tick
        // starts near 0.44 s, well inside the 0.55 s clip.
        t += 0.026 + 0.012 * std::fabs(k - 6.5) / 6.5;
    }
    return s;
}

Signal Snip() {
    Signal s(Frames(0.3), 0.0f);
    Rng rng(31);
    // Two closings of the blades with the same pitches. The generator runs on between them, so
    // their noise is not identical.
    for (double at : {0.01, 0.15}) {
        Blip(s, at, 0.06, 2300, 2200, 0.012, 0.35f);
        Blip(s, at, 0.05, 3400, 3300, 0.008, 0.15f);
        Blip(s, at, 0.05, 650, 500, 0.012, 0.3f);
        Noise(s, at, 0.03, Biquad::BandPass(2800, 2), rng, 0.6f, [](double u) { return Pluck(u, 0.001, 0.006); });
    }
    return s;
}

Signal Shutter() {
    Signal s(Frames(0.32), 0.0f);
    Rng rng(37);
    for (double at : {0.01, 0.11}) {
        Noise(s, at, 0.05, Biquad::BandPass(1500, 2), rng, 0.8f, [](double u) { return Pluck(u, 0.001, 0.01); });
        Blip(s, at, 0.06, 220, 160, 0.02, 0.5f);
    }
    return s;
}

Signal GateWrong() {
    // "Uh-oh": two round notes stepping down, soft enough that it tells and never scolds.
    Signal s(Frames(0.48), 0.0f);
    Blip(s, 0.01, 0.18, 440, 430, 0.08, 0.7f);
    // A quiet octave above the note, gliding in the same proportion and dying twice as fast, so it
    // colours the onset and leaves the round tone behind.
    Blip(s, 0.01, 0.18, 880, 860, 0.04, 0.1f);
    Blip(s, 0.21, 0.24, 330, 310, 0.1, 0.7f);
    Blip(s, 0.21, 0.24, 660, 620, 0.05, 0.1f);
    return s;
}

Signal Shower() {
    const double loop = 3.0, overlap = 0.5;
    // Half a second more than the loop is rendered as material for the join.
    Signal s(Frames(loop + overlap), 0.0f);
    Rng rng(41);
    Biquad low = Biquad::LowPass(3200), high = Biquad::HighPass(350);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Patterns that repeat with the loop, so the seam hides in the middle of one.
        const double wave = 0.85 + 0.08 * std::sin(2 * kPi * t / loop) + 0.05 * std::sin(2 * kPi * 3 * t / loop);
        s[i] = static_cast<float>(wave) * high(low(rng.Noise())) * 0.5f;
    }
    // A drop starts no later than 3.45 s and lasts 0.03 s, so none reaches past the 3.5 s clip and
    // the length MakeLoop gets stays as planned.
    for (int k = 0; k < 120; ++k) {
        const double at = rng.Range(0, static_cast<float>(loop + overlap - 0.05));
        const double hz = rng.Range(1400, 2800);
        Blip(s, at, 0.03, hz, hz * 1.4, 0.008, rng.Range(0.05f, 0.15f));
    }
    s.resize(Frames(loop + overlap));
    return MakeLoop(s, overlap);
}

Signal Dryer() {
    // A motor period of 200 frames and a loop of whole periods: the hum meets itself in phase.
    const size_t period = 200, length = period * 330, overlap = Frames(0.4);
    // With 22050 frames per second the hum is 110.25 Hz and the loop 66000 frames, about 2.99 s.
    // Changing the period changes the pitch and the length, but the loop still holds 330 whole
    // periods.
    const double hum = static_cast<double>(kRate) / period, loop = static_cast<double>(length) / kRate;
    Signal s(length + overlap, 0.0f);
    Rng rng(43);
    Biquad low = Biquad::LowPass(2400), high = Biquad::HighPass(180);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double motor = 0;
        // Whole multiples of the hum also repeat every 200 frames, so they meet at the seam too.
        // Fractional multiples would not.
        for (int h = 1; h <= 8; ++h) motor += std::sin(2 * kPi * hum * h * t) / (h * 1.5);
        const double flutter = 1 + 0.06 * std::sin(2 * kPi * 9 * t / loop);
        s[i] = static_cast<float>(0.12 * motor + flutter * 0.55 * high(low(rng.Noise())));
    }
    // The overlap was counted in frames above, so it is turned back into seconds for MakeLoop.
    return MakeLoop(s, static_cast<double>(overlap) / kRate);
}

Signal Spray() {
    const double loop = 2.0, overlap = 0.4;
    Signal s(Frames(loop + overlap), 0.0f);
    Rng rng(47);
    Biquad band = Biquad::BandPass(2600, 0.8), low = Biquad::LowPass(4000);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Five whole cycles per loop, so the level at t and at t + 2 s is the same across the
        // join.
        const double flutter = 0.9 + 0.1 * std::sin(2 * kPi * 5 * t / loop);
        s[i] = static_cast<float>(flutter) * low(band(rng.Noise()));
    }
    return MakeLoop(s, overlap);
}

Signal Pour() {
    const double seconds = 0.9;
    Signal s(Frames(seconds), 0.0f);
    Rng rng(53);
    Biquad body = Biquad::BandPass(500, 5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Retuned every 32 frames rather than every one, which saves work and is still about 1.5
        // ms at 22050 Hz. Frame 0 retunes as well, so the 500 Hz given above is replaced before
        // the first sample.
        if (i % 32 == 0) body.SetBandPass(450 + 800 * t / seconds, 5);  // the pitch rises as it fills
        s[i] = Swell(t, seconds, 0.08, 0.25) * body(rng.Noise()) * 1.2f;
    }
    // The last bubble starts before 0.75 s and ends before 0.81 s, so the clip keeps its length.
    for (double at = 0.05; at < seconds - 0.15; at += 0.07 + 0.03 * rng.Uniform())
        Blip(s, at, 0.06, rng.Range(280, 420), rng.Range(600, 800), 0.025, 0.25f);
    return s;
}

Signal Drop() {
    Signal s(Frames(0.35), 0.0f);
    Blip(s, 0.005, 0.09, 520, 1450, 0.035, 0.8f);
    Blip(s, 0.15, 0.07, 700, 1600, 0.025, 0.25f);
    return s;
}

Signal Foam() {
    const double seconds = 0.8;
    Signal s(Frames(seconds), 0.0f);
    Rng rng(59);
    Noise(s, 0, seconds, Biquad::BandPass(1400, 0.9), rng, 0.25f, [&](double t) { return Swell(t, seconds, 0.12, 0.3); });
    for (int k = 0; k < 110; ++k) {
        const double at = rng.Range(0.02f, static_cast<float>(seconds - 0.06));
        const double hz = rng.Range(1300, 3200);
        // A bubble takes its level from the swell at its start time, so the bubbles thicken and
        // thin along with the hiss beneath them.
        const float level = Swell(at, seconds, 0.15, 0.3);
        Blip(s, at, 0.025, hz, hz * 1.5, 0.006, rng.Range(0.1f, 0.3f) * level);
    }
    return s;
}

Signal Rinse() {
    const double seconds = 0.9;
    Signal s(Frames(seconds), 0.0f);
    Rng rng(61);
    Biquad band = Biquad::BandPass(600, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The centre goes from 600 Hz up to 2000 Hz at 0.45 s and back to 600.
        if (i % 32 == 0) band.SetBandPass(600 + 1400 * std::sin(kPi * t / seconds), 1.5);  // a swish up and back
        s[i] = Swell(t, seconds, 0.2, 0.35) * band(rng.Noise());
    }
    for (int k = 0; k < 12; ++k) {
        const double at = rng.Range(0.1f, static_cast<float>(seconds - 0.1));
        const double hz = rng.Range(900, 1800);
        Blip(s, at, 0.05, hz, hz * 1.6, 0.015, 0.12f);
    }
    return s;
}

// Vowel shapes (formant centres) for a young woman's voice.
namespace {
struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kOo{350, 800, 2600}, kOh{470, 850, 2600}, kAh{800, 1300, 2700}, kEe{330, 2600, 3200},
    kEh{560, 1950, 2800}, kIh{420, 2250, 3000}, kMm{260, 1100, 2500};
// The values fill VoiceKey by position. All are doubles, so a change in its field order would
// still compile and give wrong sounds.
VoiceKey K(double t, double pitch, Vowel v, double level, double breath = 0.08) {
    return {t, pitch, v.f1, v.f2, v.f3, level, breath};
}
}  // namespace

Signal VoiceOoh() {
    // Keys must run forward in time, since SingVoice takes the first key at or after each moment,
    // and the last key's time is the clip's length. Level 0 at both ends keeps the start and stop
    // free of clicks.
    return SingVoice({K(0, 330, kOo, 0), K(0.12, 370, kOo, 0.9), K(0.45, 470, kOh, 1), K(0.75, 380, kOh, 0.7),
                      K(0.95, 330, kOo, 0)},
                     71);
}

Signal VoiceGiggle() {
    std::vector<VoiceKey> keys{K(0, 560, kEe, 0)};
    for (int k = 0; k < 5; ++k) {
        // Five laughs 0.16 s apart, each 35 Hz lower than the one before: 600, 565, 530, 495, 460.
        const double at = 0.03 + k * 0.16, pitch = 600 - 35.0 * k;
        keys.push_back(K(at, pitch, kEh, 0.0, 0.9));
        keys.push_back(K(at + 0.025, pitch, kEh, 0.5, 0.7));  // the breathy "h"
        keys.push_back(K(at + 0.05, pitch * 1.02, kEe, 1.0, 0.15));
        keys.push_back(K(at + 0.1, pitch * 0.92, kEh, 0.7, 0.2));
        // Level 0 here and at the next laugh's first key leaves 30 ms of silence between laughs.
        keys.push_back(K(at + 0.13, pitch * 0.9, kEh, 0.0, 0.3));
    }
    keys.push_back(K(0.9, 450, kEh, 0));
    return SingVoice(keys, 73);
}

Signal VoiceYay() {
    return SingVoice({K(0, 360, kEe, 0), K(0.06, 380, kEe, 0.8), K(0.2, 480, kEh, 1), K(0.42, 560, kEh, 1),
                      K(0.6, 480, kIh, 0.7), K(0.8, 430, kIh, 0)},
                     79);
}

Signal VoiceWow() {
    // The vowel itself glides: halfway from the second key to the third, at 0.2 s, f1 is 575 Hz
    // and the pitch 385 Hz.
    return SingVoice({K(0, 300, kOo, 0), K(0.1, 320, kOo, 0.8), K(0.3, 450, kAh, 1), K(0.55, 420, kAh, 0.9),
                      K(0.75, 350, kOo, 0.6), K(0.9, 320, kOo, 0)},
                     83);
}

Signal VoiceHehe() {
    std::vector<VoiceKey> keys{K(0, 620, kEe, 0)};
    for (int k = 0; k < 2; ++k) {
        const double at = 0.02 + k * 0.14, pitch = 640 - 60.0 * k;
        keys.push_back(K(at, pitch, kEh, 0.0, 0.9));
        keys.push_back(K(at + 0.02, pitch, kEh, 0.5, 0.7));
        keys.push_back(K(at + 0.045, pitch * 1.03, kEe, 1.0, 0.15));
        keys.push_back(K(at + 0.09, pitch * 0.9, kEh, 0.6, 0.2));
        keys.push_back(K(at + 0.12, pitch * 0.88, kEh, 0.0, 0.3));
    }
    // The second laugh is silent from 0.28 s, so this key only adds a short quiet tail.
    keys.push_back(K(0.36, 520, kEh, 0));
    return SingVoice(keys, 97);
}

Signal VoiceHee() {
    return SingVoice({K(0, 480, kIh, 0, 0.5), K(0.04, 500, kEe, 0.8, 0.2), K(0.18, 680, kEe, 1), K(0.3, 720, kEe, 0.6),
                      K(0.42, 700, kIh, 0)},
                     101);
}

Signal Eat() {
    // "Nom, nom, nom": lips shut, open, shut, with a soft crunch as they open.
    std::vector<VoiceKey> keys{K(0, 320, kMm, 0)};
    // The voice is rendered in one go once all its keys are known, so the crunches gather in their
    // own signal, which Noise grows from empty, and are mixed in at the end.
    Signal crunch;
    Rng rng(89);
    for (int k = 0; k < 3; ++k) {
        const double at = 0.02 + k * 0.27, pitch = 330 - 15.0 * k;
        keys.push_back(K(at + 0.04, pitch, kMm, 0.6));
        keys.push_back(K(at + 0.1, pitch * 1.05, kAh, 1.0));
        keys.push_back(K(at + 0.17, pitch, kMm, 0.6));
        keys.push_back(K(at + 0.24, pitch * 0.97, kMm, 0.0));
        // Starts 20 ms before the mouth is fully open at at + 0.1.
        Noise(crunch, at + 0.08, 0.06, Biquad::BandPass(1100, 1.2), rng, 0.35f, [](double u) { return Pluck(u, 0.002, 0.015); });
    }
    keys.push_back(K(0.9, 300, kMm, 0));
    Signal s = SingVoice(keys, 97);
    Mix(s, crunch, 0);
    return s;
}

Signal Drink() {
    Signal s(Frames(0.95), 0.0f);
    Rng rng(101);
    for (int k = 0; k < 3; ++k) {
        // Gulps at 0.02, 0.21 and 0.40 s, the last one over by 0.49 s, before the voice enters at
        // 0.6 s.
        const double at = 0.02 + k * 0.19;
        Blip(s, at, 0.09, 190, 430, 0.04, 0.7f);
        Noise(s, at, 0.04, Biquad::BandPass(520, 2), rng, 0.3f, [](double u) { return Pluck(u, 0.002, 0.01); });
    }
    // A contented "ahh" afterwards.
    Signal ahh = SingVoice({K(0, 400, kAh, 0, 0.3), K(0.06, 400, kAh, 0.6, 0.3), K(0.3, 320, kAh, 0.3, 0.4)}, 103);
    Mix(s, ahh, Frames(0.6));
    s.resize(Frames(0.95));
    return s;
}

}  // namespace soundgen
