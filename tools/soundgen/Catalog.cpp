/*
 * Ties each sound's asset path to its kind and the function that synthesises it, and turns such an
 * entry into finished samples. Render calls the entry's generator, low-passes the result and
 * brings it to the level set for its kind. The kind also picks the route: one-shots are filtered
 * straight through and faded at both ends, while loops and music are filtered as circular signals
 * and get no fade.
 */
#include "tools/soundgen/Catalog.hpp"

#include <algorithm>

#include "game/sound/SoundNames.hpp"
#include "tools/soundgen/Effects.hpp"
#include "tools/soundgen/Music.hpp"

namespace soundgen {

namespace sn = salon::sounds;

Level LevelOf(Kind kind) {
    switch (kind) {
    case Kind::Effect: return {0.125, 0.1};  // about -18 dBFS
    case Kind::Loop: return {0.09, 1.0};     // a steady sound feels louder than a short one
    case Kind::Music: return {0.05, 1.0};    // well under the effects
    }
    // Reached only by a value that is none of the enumerators, since each of those returns above.
    return {0.1, 0.1};
}

const std::vector<SoundRecipe>& Sounds() {
    // Built on the first call and shared by later ones; it holds function pointers, so filling it
    // synthesises nothing.
    static const std::vector<SoundRecipe> sounds = {
        {sn::kMusicSalon, Kind::Music, MusicSalon},
        {sn::kMusicHome, Kind::Music, MusicHome},
        {sn::kJingle, Kind::Effect, Jingle},
        {sn::kClick, Kind::Effect, Click},
        {sn::kComb, Kind::Effect, Comb},
        {sn::kSnip, Kind::Effect, Snip},
        {sn::kShutter, Kind::Effect, Shutter},
        {sn::kPhotoSaved, Kind::Effect, PhotoSaved},
        {sn::kPhotoNotSaved, Kind::Effect, PhotoNotSaved},
        {sn::kGateWrong, Kind::Effect, GateWrong},
        {sn::kShower, Kind::Loop, Shower},
        {sn::kDryer, Kind::Loop, Dryer},
        {sn::kSpray, Kind::Loop, Spray},
        {sn::kPour, Kind::Effect, Pour},
        {sn::kDrop, Kind::Effect, Drop},
        {sn::kFoam, Kind::Effect, Foam},
        {sn::kRinse, Kind::Effect, Rinse},
        {sn::kDoneChime, Kind::Effect, DoneChime},
        {sn::kDoneSparkle, Kind::Effect, DoneSparkle},
        {sn::kDoneHarp, Kind::Effect, DoneHarp},
        {sn::kDoneTada, Kind::Effect, DoneTada},
        {sn::kFinish, Kind::Effect, Finish},
        {sn::kChecklist, Kind::Effect, Checklist},
        {sn::kLevelStart, Kind::Effect, LevelStart},
        {sn::kVoiceOoh, Kind::Effect, VoiceOoh},
        {sn::kVoiceGiggle, Kind::Effect, VoiceGiggle},
        {sn::kVoiceYay, Kind::Effect, VoiceYay},
        {sn::kVoiceWow, Kind::Effect, VoiceWow},
        {sn::kVoiceHehe, Kind::Effect, VoiceHehe},
        {sn::kVoiceHee, Kind::Effect, VoiceHee},
        {sn::kTwinkle, Kind::Effect, Twinkle},
        {sn::kEat, Kind::Effect, Eat},
        {sn::kDrink, Kind::Effect, Drink},
    };
    return sounds;
}

Signal Render(const SoundRecipe& recipe) {
    Signal s = recipe.make();
    const Level level = LevelOf(recipe.kind);
    if (recipe.kind == Kind::Effect) {
        // Two passes: a steep enough edge that hiss never turns shrill.
        Apply(s, Biquad::LowPass(6500));
        Apply(s, Biquad::LowPass(6500));
        // Levelled after the filter, which takes energy away and would otherwise shift the
        // loudness just set.
        Normalize(s, level.loudness, kCeiling, level.window);
        const double seconds = static_cast<double>(s.size()) / kRate;
        // The fade-out takes a fifth of the length, up to 0.12 s: a 0.3 s sound gets 0.06 s, and
        // one of 0.6 s or more gets the full 0.12 s.
        FadeEdges(s, 0.003, std::min(0.12, seconds * 0.2));
    } else {
        // A repeating sound is filtered round the circle, so the seam stays unbroken.
        ApplyCircular(s, Biquad::LowPass(6500));
        ApplyCircular(s, Biquad::LowPass(6500));
        // No edge fade follows here: it would be heard as a dip at each repeat.
        Normalize(s, level.loudness, kCeiling, level.window);
    }
    return s;
}

}  // namespace soundgen
