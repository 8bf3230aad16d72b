/*
 * Decides from the stored sound switch whether a clip may sound, and loads and starts it on a
 * source when it may.
 */
#include "game/sound/SoundGate.hpp"

#include "game/state/PrefKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

namespace salon {

bool SoundGate::Allows(const engine::World& world, const engine::AudioClip* clip) {
    if (!clip) return false;
    const auto* prefs = world.Get<engine::PlayerPrefs>();
    // Without a store nothing was ever muted.
    return !prefs || IsSoundOn(*prefs);
}

bool SoundGate::Play(engine::AudioSource* source, const std::shared_ptr<const engine::AudioClip>& clip,
                     float volume, bool loop) {
    // The checks run left to right, so the world is asked for only once the source and its object
    // are known to exist. A refusal leaves the source's old clip and settings untouched.
    if (!source || !source->gameObject() || !Allows(source->world(), clip.get())) return false;
    source->clip = clip;
    source->volume = volume;
    source->loop = loop;
    source->Play();
    return true;
}

}  // namespace salon
