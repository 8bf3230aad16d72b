#include "game/sound/SetSoundBG.hpp"

#include "game/sound/Sound.hpp"

namespace salon {

void SetSoundBG::Awake() {
    if (!SetSound) return;
    // A scene started on its own (tests, --scene) has no music object: it plays silent.
    if (Sound* music = Sound::Find(world())) music->SetMusicBG(index);
}

}  // namespace salon
