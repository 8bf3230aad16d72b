#pragma once
#include <vector>

#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

enum class Kind {
    Effect,  // one-shot, under a second
    Loop,    // seamless, plays while a tool works
    Music,   // seamless, under everything else
};

struct SoundRecipe {
    const char* path;  // in the asset tree, without ".ogg"
    Kind kind;
    Signal (*make)();
};

// How loud each kind is made, as the loudest RMS over windows of this length.
struct Level {
    double loudness;
    double window;
};
Level LevelOf(Kind kind);
// No sample goes past this: headroom for a few sounds at once.
inline constexpr float kCeiling = 0.89f;

const std::vector<SoundRecipe>& Sounds();
// Generated, filtered, levelled and faded: exactly what goes into the file.
Signal Render(const SoundRecipe& recipe);

}  // namespace soundgen
