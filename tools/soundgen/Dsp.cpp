/*
 * Supplies the signal tools that sounds are built and finished with: filters, envelopes, mixing,
 * level measurement and loop making. The filters carry state from sample to sample, so samples
 * must be fed in order. Normalize relies on Loudness, which in turn takes the highest Rms over
 * sliding windows. The functions that work on whole signals change them in place, except MakeLoop,
 * which returns a new one.
 */
#include "tools/soundgen/Dsp.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
struct Coefficients {
    double b0, b1, b2, a0, a1, a2;
};
// Kind 0 is low-pass, 1 is high-pass and anything else band-pass. The frequency is held between 10
// Hz and 49% of the sample rate, 10804.5 Hz, because past half the rate alpha turns negative and
// the filter becomes unstable. q must be above zero.
Coefficients Rbj(int kind, double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.49);
    const double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    switch (kind) {
    case 0: return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case 1: return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    default: return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};  // peak gain 1
    }
}
}  // namespace

// Dividing by a0 here saves a division per sample. The filter's history is not touched.
static void Set(double& b0, double& b1, double& b2, double& a1, double& a2, const Coefficients& k) {
    b0 = k.b0 / k.a0;
    b1 = k.b1 / k.a0;
    b2 = k.b2 / k.a0;
    a1 = k.a1 / k.a0;
    a2 = k.a2 / k.a0;
}

Biquad Biquad::LowPass(double hz, double q) {
    Biquad f;
    Set(f.b0_, f.b1_, f.b2_, f.a1_, f.a2_, Rbj(0, hz, q));
    return f;
}
Biquad Biquad::HighPass(double hz, double q) {
    Biquad f;
    Set(f.b0_, f.b1_, f.b2_, f.a1_, f.a2_, Rbj(1, hz, q));
    return f;
}
Biquad Biquad::BandPass(double hz, double q) {
    Biquad f;
    f.SetBandPass(hz, q);
    return f;
}
void Biquad::SetBandPass(double hz, double q) { Set(b0_, b1_, b2_, a1_, a2_, Rbj(2, hz, q)); }
void Biquad::SetLowPass(double hz, double q) { Set(b0_, b1_, b2_, a1_, a2_, Rbj(0, hz, q)); }

float Biquad::operator()(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values move back before the newer ones overwrite them; the reverse order would
    // lose a sample of history.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// The coefficient is the share of the remaining gap closed per sample: about 0.028 at 100 Hz.
OnePole::OnePole(double hz) : a_(static_cast<float>(1 - std::exp(-2 * kPi * hz / kRate))) {}

// The two range checks come first, so a length of zero gives a plain step and never reaches the
// division. Both arguments only need the same unit; FadeEdges passes sample counts.
float SoftRise(double t, double seconds) {
    if (t <= 0) return 0;
    if (t >= seconds) return 1;
    return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / seconds));
}

// Reaches 1 at the end of the attack and falls to about 0.37 one decay time later. The max holds
// the exponential at 1 during the attack. decay must not be zero.
float Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    return SoftRise(t, attack) * static_cast<float>(std::exp(-std::max(0.0, t - attack) / decay));
}

// The filter is taken by value, so the caller's copy keeps its state.
void Apply(Signal& s, Biquad filter) {
    for (float& x : s) x = filter(x);
}

void ApplyCircular(Signal& s, Biquad filter) {
    // Run over the end first, so the filter enters the start in the state the end leaves it.
    const size_t warm = std::min(s.size(), Frames(0.25));
    // The outputs are dropped; this pass only fills the filter's history.
    for (size_t i = s.size() - warm; i < s.size(); ++i) filter(s[i]);
    for (float& x : s) x = filter(x);
}

// The outermost sample at each end becomes exactly zero. On a short signal the two fades may
// overlap, and both gains then apply.
void FadeEdges(Signal& s, double inSeconds, double outSeconds) {
    const size_t in = std::min(s.size(), Frames(inSeconds)), out = std::min(s.size(), Frames(outSeconds));
    for (size_t i = 0; i < in; ++i) s[i] *= SoftRise(static_cast<double>(i), static_cast<double>(in));
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= SoftRise(static_cast<double>(i), static_cast<double>(out));
}

// Extends the target with silence when the added signal runs past its end.
void Mix(Signal& into, const Signal& add, size_t at, float gain) {
    if (into.size() < at + add.size()) into.resize(at + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[at + i] += add[i] * gain;
}

// The range is cut at the end of the signal, and an empty range gives 0.
double Rms(const Signal& s, size_t from, size_t count) {
    double sum = 0;
    const size_t end = std::min(s.size(), from + count);
    for (size_t i = from; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

double Loudness(const Signal& s, double window) {
    const size_t w = std::min(s.size(), std::max<size_t>(1, Frames(window)));
    double best = 0;
    // Windows advance by a quarter of their length, so a burst that straddles two of them is still
    // caught nearly whole by another.
    for (size_t at = 0; at + w <= s.size(); at += std::max<size_t>(1, w / 4)) best = std::max(best, Rms(s, at, w));
    return best;
}

float Peak(const Signal& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

void Normalize(Signal& s, double target, float ceiling, double window) {
    const double now = Loudness(s, window);
    // Silence has no level to scale from, and dividing by it would give an infinite gain.
    if (now <= 0) return;
    const auto gain = static_cast<float>(target / now);
    // Samples below 70% of the ceiling are only scaled; above that, tanh bends them towards the
    // ceiling without passing it. With a ceiling of 0.89 the knee is 0.623, and a scaled sample of
    // 0.89 comes out near 0.826.
    const float knee = ceiling * 0.7f, room = ceiling - knee;
    for (float& x : s) {
        float y = x * gain;
        const float a = std::fabs(y);
        if (a > knee) y = std::copysign(knee + room * std::tanh((a - knee) / room), y);
        x = y;
    }
}

Signal MakeLoop(const Signal& longer, double overlap) {
    // At most half the signal is folded, so the head and tail being blended never overlap.
    const size_t x = std::min(longer.size() / 2, Frames(overlap));
    const size_t length = longer.size() - x;
    Signal out(longer.begin(), longer.begin() + static_cast<long>(length));
    for (size_t i = 0; i < x; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(x);
        const auto in = static_cast<float>(std::sin(0.5 * kPi * t)), fade = static_cast<float>(std::cos(0.5 * kPi * t));
        // The result starts almost wholly on the tail sample that followed its own last sample, so
        // the repeat continues unbroken. Four seconds with an overlap of one give a three-second
        // loop.
        out[i] = longer[i] * in + longer[length + i] * fade;
    }
    return out;
}

}  // namespace soundgen
