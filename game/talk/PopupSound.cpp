/*
 * Plays a popup's clip through the sound gate at its source's own volume; without a source it
 * returns false.
 */
#include "game/talk/PopupSound.hpp"

#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"

namespace salon {

bool PlayPopupSound(engine::AudioSource* source, const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!source) return false;
    return SoundGate::Play(source, clip, source->volume, false);
}

}  // namespace salon
