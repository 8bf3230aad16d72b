/*
 * Flips the stored sound switch and brings the button's picture, the audio system and the music
 * into line with it. Start only reads the store and picks the picture; Setting does the switching,
 * and without a store it changes nothing.
 */
#include "game/sound/SoundSetting.hpp"

#include <string>

#include "game/sound/Sound.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

const engine::MethodTable& SoundSetting::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SoundSetting>({{"Setting", &SoundSetting::Setting}});
    return table;
}

void SoundSetting::Show_(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (auto* r = render.Get()) r->sprite = sprite;
}

void SoundSetting::Start() {
    render = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!render) engine::Log::Warning("sound switch '" + gameObject()->name + "' has no sprite renderer: it shows nothing");
    const auto* prefs = world().Get<engine::PlayerPrefs>();
    // Without a store the picture shows sound on, which agrees with SoundGate::Allows.
    Show_(prefs && !IsSoundOn(*prefs) ? sprite_nomusic : sprite_music);
}

void SoundSetting::Setting() {
    engine::World& w = world();
    auto* prefs = w.Require<engine::PlayerPrefs>();
    if (!prefs) return;
    auto* audio = w.Get<engine::AudioSystem>();
    Sound* music = Sound::Find(w);
    const std::string key(kIsSound);
    if (!IsSoundOn(*prefs)) {
        if (audio) audio->SetPaused(false);
        Show_(sprite_music);
        // Must be stored before PlayAudioBG, which asks SoundGate and would still find the game
        // muted.
        prefs->SetInt(key, 0);
        if (music) music->PlayAudioBG();
    } else {
        Show_(sprite_nomusic);
        prefs->SetInt(key, 1);
        if (audio) audio->SetPaused(true);
        // The music is stopped as well as paused; unmuting starts it with a new Play.
        if (music) music->TurnoffSoundBG();
    }
}

}  // namespace salon
