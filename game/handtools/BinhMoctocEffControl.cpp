/*
 * Serves the spray's animation, which reaches it through a table of method names: one call copies
 * a mist template in place and starts the looping sound, the other starts the sound alone.
 */
#include "game/handtools/BinhMoctocEffControl.hpp"

#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& BinhMoctocEffControl::Methods() const {
    // The spray's animation calls these by name.
    static const engine::MethodTable table = engine::MethodTable::Of<BinhMoctocEffControl>({
        {"PlayAudioEff", &BinhMoctocEffControl::PlayAudioEff},
    }).Add("ShowEffR", &BinhMoctocEffControl::ShowEffR);
    return table;
}

void BinhMoctocEffControl::ShowEffR(int pos) {
    // Two misses are told apart here: a position outside 1 to 3 is passed over silently, while a
    // valid one with an empty reference logs a warning. The sound plays in both cases.
    const engine::Ref<engine::GameObject>* chosen = pos == 1 ? &Eff1 : pos == 2 ? &Eff2 : pos == 3 ? &Eff3 : nullptr;
    if (chosen) {
        if (engine::GameObject* mist = chosen->Get()) {
            engine::Transform* at = mist->transform();
            // Only the newest copy is remembered; a later call replaces the reference and leaves
            // the earlier mist alone.
            gclone = world().Instantiate(*mist, at->position(), at->eulerZ());
            // Templates wait hidden on the can; the copy is meant to be seen.
            gclone->SetActive(true);
        } else {
            engine::Log::Warning("spray effect '" + gameObject()->name + "' has no mist " + std::to_string(pos));
        }
    }
    PlayAudioEff();
}

void BinhMoctocEffControl::PlayAudioEff() {
    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), audioeff, 1.0f, true);
}

}  // namespace salon
