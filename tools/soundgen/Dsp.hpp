#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

inline std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

// The same numbers on every machine and every run: the sounds are rebuilt, never stored.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Uniform() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }  // [0, 1)
    float Noise() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint32_t state_;
};

// Robert Bristow-Johnson's biquads, in direct form I.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);
    float operator()(float x);
    // Recomputes the coefficients and keeps the state: for sweeps.
    void SetBandPass(double hz, double q);
    void SetLowPass(double hz, double q = 0.7071);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole smoother; cheap, never rings.
class OnePole {
public:
    explicit OnePole(double hz);
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0;
};

// 0 -> 1 over `seconds` along half a cosine: no corner for the ear to hear.
float SoftRise(double t, double seconds);
// An attack, then an exponential fall with the given time constant.
float Pluck(double t, double attack, double decay);

void Apply(Signal& s, Biquad filter);
// Filters a signal that repeats, so its end flows into its start unchanged.
void ApplyCircular(Signal& s, Biquad filter);
void FadeEdges(Signal& s, double inSeconds, double outSeconds);
void Mix(Signal& into, const Signal& add, std::size_t at, float gain = 1);

// The loudest RMS over windows of `window` seconds (whole clip if shorter): how loud it feels.
double Loudness(const Signal& s, double window = 0.1);
double Rms(const Signal& s, std::size_t from, std::size_t count);
float Peak(const Signal& s);
// Gain to `target` loudness, with a soft ceiling for the peaks that would pass `ceiling`.
void Normalize(Signal& s, double target, float ceiling, double window = 0.1);
// Folds the last `overlap` seconds into the start with an equal-power crossfade.
Signal MakeLoop(const Signal& longer, double overlap);

}  // namespace soundgen
