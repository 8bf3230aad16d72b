#pragma once
#include <string_view>

#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

enum class Timbre {
    Bell,    // music box: bright onset, long soft ring
    Mallet,  // wooden bar: round, short
    Keys,    // soft electric piano
    Pad,     // slow-breathing chord bed
    Bass,    // round low pluck
    Harp,    // plucked string
};

double MidiHz(double midi);
// "C4", "F#5", "Bb3" -> MIDI number; -1 for anything else.
int NoteNumber(std::string_view name);

// Adds one note. With `wrap`, what runs past the end comes back in at the start: a loop's last
// bar rings on into its first.
void AddNote(Signal& into, double start, double seconds, double hz, Timbre timbre, float gain, bool wrap = false);

}  // namespace soundgen
