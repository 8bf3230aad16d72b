#pragma once
#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

// Both tracks repeat seamlessly: their notes are laid on a circle of whole bars.
Signal MusicSalon();  // C major, 4/4, an easy walk
Signal MusicHome();   // F major, 3/4, a music-box waltz
Signal Jingle();      // the start-up flourish

// Short rewards: a step done, the level finished, the checklist, the photo.
Signal DoneChime();
Signal DoneSparkle();
Signal Twinkle();  // three quick mallet notes: a small reward
Signal DoneHarp();
Signal DoneTada();
Signal Finish();
Signal Checklist();
Signal LevelStart();
Signal PhotoSaved();
Signal PhotoNotSaved();  // the photo was not kept: two soft notes falling, not a reward

}  // namespace soundgen
