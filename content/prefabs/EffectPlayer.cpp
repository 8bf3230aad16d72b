/*
 * Creates the effect player's object under the name SoundEffect defines, gives it a sound source
 * and assigns one clip or list of clips per event.
 */
#include "content/prefabs/EffectPlayer.hpp"

#include "game/sound/SoundEffect.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/audio/AudioSource.hpp"

namespace salon::content {

SoundEffect* MakeEffectPlayer(SceneBuilder& b) {
    engine::GameObject* screen = b.Object(SoundEffect::kObjectName);
    screen->AddComponent<engine::AudioSource>();
    auto* effects = screen->AddComponent<SoundEffect>();
    // Without a resource loader the player is still returned, only with no clips assigned here.
    if (!b.resources) return effects;
    auto clip = [&](const char* path) { return b.resources->Load<engine::AudioClip>(path); };
    effects->audio_start = clip(sounds::kLevelStart);
    effects->audio_Finish = clip(sounds::kFinish);
    effects->audio_showChecklist = clip(sounds::kChecklist);
    effects->audio_Cap = clip(sounds::kShutter);
    effects->audio_CapSucess = clip(sounds::kPhotoSaved);
    effects->audio_CapFail = clip(sounds::kPhotoNotSaved);
    // This field takes a list of four clips, where the others above hold one each.
    effects->audio_DoneAction = {clip(sounds::kDoneChime), clip(sounds::kDoneSparkle),
                                 clip(sounds::kDoneHarp), clip(sounds::kDoneTada)};
    return effects;
}

}  // namespace salon::content
