/*
 * Composes the two looping tracks and the short chimes from note names. Arrange lays bass,
 * accompaniment and pad bar by bar from a chord list, then lets Line read the melody text over
 * them. The short pieces place notes through Line or AddNote, are cut to a fixed length and then
 * filtered. Loops are sized to whole bars before any note is added, so notes past the end wrap
 * round to the start, and they must not be resized afterwards.
 */
#include "tools/soundgen/Music.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "tools/soundgen/Instruments.hpp"

namespace soundgen {

namespace {

// One bar of harmony. Unlike melody tokens, these names are not checked for NoteNumber's -1, so
// each must be a real note, and tones must not be empty when the broken chord is used.
struct Chord {
    const char* root;  // bass note
    std::vector<const char*> tones;
};

// "E5:1 r:0.5 G5:1.5" -> notes in beats, laid from `beat`; returns the beat after the last.
double Line(Signal& into, const std::string& text, double beat, double beatSeconds, Timbre timbre, float gain,
            bool wrap) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto colon = token.find(':');
        // A token without a colon lasts one beat. Text after the colon that is not a number makes
        // std::stod throw.
        const double beats = colon == std::string::npos ? 1.0 : std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        const int midi = NoteNumber(name);
        // Anything that is not a note name, such as "r", is a rest: it sounds nothing but still
        // takes its beats. A misspelt note is therefore silent too, with no error. Notes are held
        // for 95% of their time to keep repeats apart.
        if (midi >= 0) AddNote(into, beat * beatSeconds, beats * beatSeconds * 0.95, MidiHz(midi), timbre, gain, wrap);
        beat += beats;
    }
    return beat;
}

void Polish(Signal& s, double lowPass, bool loop) {
    // A plain filter would start cold at the first frame and make the loop's start differ from its
    // end, so loops are filtered as a circle.
    if (loop) ApplyCircular(s, Biquad::LowPass(lowPass));
    else Apply(s, Biquad::LowPass(lowPass));
}

Signal Arrange(const std::vector<Chord>& chords, const std::vector<std::string>& melody, int beatsPerBar,
               double bpm, Timbre lead, bool waltz) {
    const double beat = 60.0 / bpm;
    const double bar = beat * beatsPerBar;
    // The chord count alone sets the length. At 100 bpm in 4/4 a bar is 2.4 s, so ten chords give
    // 24 s.
    Signal s(Frames(bar * static_cast<double>(chords.size())), 0.0f);
    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord& c = chords[b];
        const double at = static_cast<double>(b) * bar;
        const int root = NoteNumber(c.root);
        AddNote(s, at, beat * 1.8, MidiHz(root), Timbre::Bass, 0.55f, true);
        if (waltz) {
            // The bass has the first beat, so the chord answers on the others: beats two and three
            // in 3/4.
            for (int k = 1; k < beatsPerBar; ++k)
                for (const char* t : c.tones)
                    AddNote(s, at + k * beat, beat * 0.6, MidiHz(NoteNumber(t)), Timbre::Mallet, 0.11f, true);
        } else {
            // A second bass note a fifth up on the third beat, so this branch needs bars of at
            // least three beats.
            AddNote(s, at + 2 * beat, beat * 1.8, MidiHz(root + 7), Timbre::Bass, 0.4f, true);
            // Soft eighth-note broken chord under the tune.
            for (int k = 0; k < beatsPerBar * 2; ++k) {
                // Cycles through the tones and starts over each bar: three tones over eight
                // eighths go 1 2 3 1 2 3 1 2. Notes on the beat are slightly louder.
                const char* t = c.tones[static_cast<size_t>(k) % c.tones.size()];
                AddNote(s, at + k * beat / 2, beat * 0.45, MidiHz(NoteNumber(t)), Timbre::Keys, k % 2 ? 0.07f : 0.09f, true);
            }
        }
        // The pad plays the chord an octave below where it is written and holds nearly the whole
        // bar.
        for (const char* t : c.tones) AddNote(s, at, bar * 0.98, MidiHz(NoteNumber(t) - 12), Timbre::Pad, 0.045f, true);
    }
    double b = 0;
    // Each phrase starts at the beat where the last one ended, so a phrase of the wrong length
    // shifts all later ones against the chords. The totals have to match: 40 beats for ten bars of
    // four, 36 for twelve of three.
    for (const auto& phrase : melody) b = Line(s, phrase, b, beat, lead, 0.3f, true);
    Polish(s, 5500, true);
    return s;
}

}  // namespace

Signal MusicSalon() {
    const std::vector<Chord> chords = {
        {"C3", {"C4", "E4", "G4"}}, {"G2", {"B3", "D4", "G4"}}, {"A2", {"C4", "E4", "A4"}}, {"F2", {"C4", "F4", "A4"}},
        {"C3", {"C4", "E4", "G4"}}, {"G2", {"B3", "D4", "G4"}}, {"F2", {"C4", "F4", "A4"}}, {"G2", {"B3", "D4", "G4"}},
        {"F2", {"C4", "F4", "A4"}}, {"G2", {"B3", "D4", "F4"}}};
    const std::vector<std::string> melody = {
        "E5:1 G5:1 E5:1 C5:1", "D5:1.5 B4:0.5 G4:2", "C5:1 E5:1 A5:1.5 G5:0.5", "F5:1 E5:1 C5:2",
        "E5:1 G5:1 C6:1.5 B5:0.5", "A5:1 G5:1 D5:2", "C5:0.5 D5:0.5 F5:1 A5:1 G5:1", "F5:1 E5:1 D5:2",
        "C5:1 F5:1 A5:1 C6:1", "B5:1 G5:1 D5:1 r:1"};
    return Arrange(chords, melody, 4, 100, Timbre::Mallet, false);
}

Signal MusicHome() {
    const std::vector<Chord> chords = {
        {"F2", {"A4", "C5", "F5"}}, {"C3", {"G4", "C5", "E5"}}, {"D3", {"A4", "D5", "F5"}}, {"Bb2", {"Bb4", "D5", "F5"}},
        {"F2", {"A4", "C5", "F5"}}, {"C3", {"G4", "C5", "E5"}}, {"Bb2", {"Bb4", "D5", "F5"}}, {"C3", {"G4", "Bb4", "E5"}},
        {"D3", {"A4", "D5", "F5"}}, {"Bb2", {"Bb4", "D5", "F5"}}, {"G2", {"G4", "Bb4", "D5"}}, {"C3", {"G4", "Bb4", "E5"}}};
    const std::vector<std::string> melody = {
        "C6:2 A5:1", "G5:2 E5:1", "F5:1 A5:1 D6:1", "D6:2 r:1",
        "C6:1 A5:1 F5:1", "E5:1 G5:1 C6:1", "Bb5:1 A5:1 F5:1", "G5:3",
        "A5:1 D6:1 F6:1", "D6:2 Bb5:1", "G5:1 Bb5:1 D6:1", "C6:2 E5:1"};
    Signal s = Arrange(chords, melody, 3, 96, Timbre::Bell, true);
    return s;
}

Signal Jingle() {
    Signal s;
    const char* rise[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i) AddNote(s, 0.02 + i * 0.11, 0.16, MidiHz(NoteNumber(rise[i])), Timbre::Bell, 0.4f);
    for (const char* t : {"C5", "E5", "G5", "C6"}) AddNote(s, 0.36, 0.5, MidiHz(NoteNumber(t)), Timbre::Bell, 0.22f);
    AddNote(s, 0.36, 0.5, MidiHz(NoteNumber("C3")), Timbre::Bass, 0.4f);
    // Sets the exact length, whatever the ringing of the notes, before the filter runs.
    s.resize(Frames(0.98));
    Polish(s, 6000, false);
    return s;
}

namespace {
Signal Phrase(const std::string& notes, double bpm, Timbre timbre, double seconds) {
    Signal s;
    // The start is given in beats, so 0.03 s is converted first: at 300 bpm that is 0.15 beats of
    // 0.2 s. Every phrase thus begins 30 ms in, whatever its tempo.
    Line(s, notes, 0.03 * bpm / 60.0, 60.0 / bpm, timbre, 0.4f, false);
    s.resize(Frames(seconds));
    Polish(s, 6000, false);
    return s;
}
}  // namespace

Signal DoneChime() { return Phrase("G5:1 C6:2", 300, Timbre::Bell, 0.7); }
Signal DoneSparkle() { return Phrase("E5:0.5 G5:0.5 C6:0.5 E6:2", 360, Timbre::Mallet, 0.75); }
Signal Twinkle() { return Phrase("G5:0.5 C6:0.5 G6:1.5", 420, Timbre::Mallet, 0.45); }
Signal DoneHarp() { return Phrase("C5:0.5 D5:0.5 E5:0.5 G5:0.5 A5:0.5 C6:2", 480, Timbre::Harp, 0.85); }

Signal DoneTada() {
    Signal s;
    // A clipped G major chord leading into a held C major one, the classic dominant-to-tonic
    // close.
    for (const char* t : {"G4", "B4", "D5"}) AddNote(s, 0.02, 0.12, MidiHz(NoteNumber(t)), Timbre::Mallet, 0.25f);
    for (const char* t : {"C5", "E5", "G5", "C6"}) AddNote(s, 0.2, 0.5, MidiHz(NoteNumber(t)), Timbre::Mallet, 0.22f);
    s.resize(Frames(0.85));
    Polish(s, 6000, false);
    return s;
}

Signal Finish() {
    Signal s;
    // Here a beat is 0.11 s, so the half-beat notes fall 55 ms apart, from 0.011 s to 0.176 s,
    // ahead of the full chord at 0.46 s.
    Line(s, "C5:0.5 E5:0.5 G5:0.5 C6:0.5", 0.1, 0.11, Timbre::Keys, 0.3f, false);
    for (const char* t : {"C5", "E5", "G5", "C6"}) AddNote(s, 0.46, 0.45, MidiHz(NoteNumber(t)), Timbre::Bell, 0.2f);
    AddNote(s, 0.46, 0.45, MidiHz(NoteNumber("C3")), Timbre::Bass, 0.35f);
    s.resize(Frames(0.98));
    Polish(s, 6000, false);
    return s;
}

Signal Checklist() { return Phrase("A5:1 E6:2", 400, Timbre::Mallet, 0.5); }
Signal LevelStart() { return Phrase("C5:1 G5:1 E6:2", 330, Timbre::Harp, 0.8); }
Signal PhotoSaved() { return Phrase("C6:0.5 E6:0.5 G6:2", 420, Timbre::Bell, 0.7); }
// Low and falling where the saved chime rises, on a round wooden bar: told apart at once, and never harsh.
Signal PhotoNotSaved() { return Phrase("E4:1 C4:2", 260, Timbre::Mallet, 0.8); }

}  // namespace soundgen
