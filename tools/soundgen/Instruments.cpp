/*
 * Turns note names into frequencies and renders notes as sums of decaying sines. NoteNumber and
 * MidiHz supply the pitch, and AddNote picks a timbre's partials and adds the result to what the
 * signal already holds, so notes can overlap in chords. A wrapping signal must have its full
 * length before the first note; otherwise it grows as needed.
 */
#include "tools/soundgen/Instruments.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace soundgen {

// Note 69 is A at 440 Hz and 12 steps double it, so 60 gives about 261.6 Hz.
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int NoteNumber(std::string_view name) {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int n = kSteps[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') n += 1, ++i;
    else if (name[i] == 'b') n -= 1, ++i;
    // Exactly one digit must remain, so "C10" is refused. The length test comes first, which keeps
    // "F#" from reading past its end.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    // "Bb3" is 11 - 1 + 12 * 4 = 58. The octave belongs to the letter, so "Cb4" is 59, the same as
    // "B3".
    return n + 12 * (name[i] - '0' + 1);
}

namespace {

struct Partial {
    double ratio, level, decay;  // decay: seconds to fall by e
};

// How long a note keeps sounding after its written end, so nothing is cut.
constexpr double kTail = 1.2;

}  // namespace

void AddNote(Signal& into, double start, double seconds, double hz, Timbre timbre, float gain, bool wrap) {
    // Wrapping takes a remainder by the signal's length, which must not be zero.
    if (into.empty() && wrap) return;
    // The fullest timbre uses five slots; one with more than six partials needs a larger array.
    Partial partials[6];
    int count = 0;
    double attack = 0.004, release = 0.25;
    bool sustained = false;
    auto add = [&](double r, double l, double d) { partials[count++] = {r, l, d}; };
    switch (timbre) {
    case Timbre::Bell:
        add(1, 1, 1.1), add(2, 0.32, 0.5), add(3, 0.1, 0.25), add(4.16, 0.05, 0.12);
        break;
    case Timbre::Mallet:
        attack = 0.003;
        add(1, 1, 0.45), add(4, 0.18, 0.08), add(9.9, 0.04, 0.03);
        break;
    case Timbre::Keys:
        attack = 0.006;
        add(1, 1, 0.9), add(2, 0.35, 0.5), add(3, 0.12, 0.3), add(4, 0.05, 0.2);
        break;
    case Timbre::Pad:
        // A short chord gets a quicker attack, so it can reach full level before its written end.
        attack = std::min(0.35, seconds * 0.4);
        release = 0.5;
        sustained = true;
        // The huge decay keeps the level steady, and the two slightly detuned partials beat slowly
        // against the main one.
        add(1, 1, 1e9), add(1.004, 0.7, 1e9), add(0.996, 0.7, 1e9), add(2, 0.18, 1e9);
        break;
    case Timbre::Bass:
        attack = 0.012;
        add(1, 1, 0.7), add(2, 0.22, 0.35), add(3, 0.05, 0.2);
        break;
    case Timbre::Harp:
        attack = 0.005;
        add(1, 1, 0.8), add(2, 0.4, 0.4), add(3, 0.2, 0.25), add(4, 0.08, 0.15), add(5, 0.03, 0.1);
        break;
    }
    const size_t first = Frames(start);
    const double total = (sustained ? seconds + 2 * release : seconds + kTail);
    const size_t n = Frames(total);
    if (!wrap && into.size() < first + n) into.resize(first + n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Past the written end every note lets go gently.
        const double held = t < seconds ? 1.0 : std::exp(-(t - seconds) / (sustained ? release / 3 : release));
        double v = 0;
        for (int p = 0; p < count; ++p) {
            const double f = hz * partials[p].ratio;
            // Skips high partials, which stay clear of half the sample rate: a mallet's 9.9
            // partial on C6 would be near 10360 Hz.
            if (f > 7000) continue;
            v += partials[p].level * std::exp(-t / partials[p].decay) * std::sin(2 * kPi * f * t);
        }
        const float s = static_cast<float>(v * held * SoftRise(t, attack) * SoftRise(total - t, 0.02)) * gain;
        const size_t at = first + i;
        if (wrap) into[at % into.size()] += s;
        else into[at] += s;
    }
}

}  // namespace soundgen
